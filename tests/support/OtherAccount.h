#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

// A throwaway local account for tests of what another user of the machine can and cannot do: made
// with useradd when the test runs as root, removed again with userdel. Platform spot: POSIX
// accounts and processes; elsewhere it is never valid.
class OtherAccount
{
public:
    OtherAccount();
    ~OtherAccount();
    OtherAccount(const OtherAccount&) = delete;
    OtherAccount& operator=(const OtherAccount&) = delete;

    bool isValid() const { return mUserId >= 0; }
    // Why there is no account, for the test's skip message.
    QString problem() const { return mProblem; }
    qint64 userId() const { return mUserId; }
    qint64 groupId() const { return mGroupId; }

    // Runs aWork in a child process as this account and returns what it returns (0 to 255), or -1
    // when the child could not become the account. aWork runs in a forked copy of a threaded
    // process: it may only make plain system calls, on data prepared before.
    int run(const std::function<int()>& aWork) const;

private:
    QString mName;
    qint64 mUserId = -1;
    qint64 mGroupId = -1;
    QString mProblem;
};
