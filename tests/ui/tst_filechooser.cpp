#include "KalvenorTestMain.h"
#include "ui/CFileChooser.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A dialog that keeps refusing a typed answer naming an existing entry is given up on after
// this many tries, so that the test fails instead of hanging.
constexpr int kMaximumTries = 50;

} // namespace

// Answers the next file dialog that becomes modal: records what it shows, then types aPath into
// its name field and accepts (or cancels when aPath is null), again and again until the dialog
// has closed. A dialog may refuse an answer given before its name field settles, so no single
// try is relied on.
class DialogAnswer : public QObject
{
public:
    explicit DialogAnswer(const QString& aPath)
        : mPath(aPath)
    {
        connect(&mTimer, &QTimer::timeout, this, &DialogAnswer::poll);
        mTimer.start(10);
    }

    bool answered() const { return mTries > 0; }
    QString title() const { return mTitle; }
    QStringList nameFilters() const { return mNameFilters; }
    QFileDialog::FileMode fileMode() const { return mFileMode; }
    QFileDialog::Options options() const { return mOptions; }

private:
    void poll()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        if (mTries++ == 0) {
            mTitle = dialog->windowTitle();
            mNameFilters = dialog->nameFilters();
            mFileMode = dialog->fileMode();
            mOptions = dialog->options();
        }
        if (mPath.isNull() || mTries > kMaximumTries) {
            dialog->reject();
            return;
        }
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(mPath);
        // Virtual: the file dialog's own accept, which checks the answer as the OK button does.
        static_cast<QDialog*>(dialog)->accept();
    }

    QString mPath;
    QTimer mTimer;
    int mTries = 0;
    QString mTitle;
    QStringList mNameFilters;
    QFileDialog::FileMode mFileMode = QFileDialog::AnyFile;
    QFileDialog::Options mOptions;
};

// The default chooser asks through the file dialogs, and returns what the user picked there.
class TestFileChooser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chooseFiles_data();
    void chooseFiles();
    void chooseDirectory_data();
    void chooseDirectory();

private:
    QTemporaryDir mFolder;
    QString mClip;
};

void TestFileChooser::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QVERIFY(mFolder.isValid());
    mClip = mFolder.filePath(QStringLiteral("clip.avi"));
    QFile clip(mClip);
    QVERIFY(clip.open(QIODevice::WriteOnly));
}

void TestFileChooser::chooseFiles_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("picked") << true;
    QTest::newRow("cancelled") << false;
}

void TestFileChooser::chooseFiles()
{
    QFETCH(bool, accept);
    const QString filter = QStringLiteral(
        "All supported formats ( *.avi *.flv);;AVI format (*.avi);;FLV format (*.flv)");
    DialogAnswer answer(accept ? mClip : QString());
    CFileChooser chooser;
    const QStringList files = chooser.chooseFiles(nullptr, QStringLiteral("Open File"), filter);
    QVERIFY(answer.answered());
    QCOMPARE(files, accept ? QStringList{mClip} : QStringList());
    QCOMPARE(answer.title(), QStringLiteral("Open File"));
    QCOMPARE(answer.nameFilters(), filter.split(QStringLiteral(";;")));
    QCOMPARE(answer.fileMode(), QFileDialog::ExistingFiles);
}

void TestFileChooser::chooseDirectory_data()
{
    chooseFiles_data();
}

void TestFileChooser::chooseDirectory()
{
    QFETCH(bool, accept);
    DialogAnswer answer(accept ? mFolder.path() : QString());
    CFileChooser chooser;
    const QString directory = chooser.chooseDirectory(nullptr, QStringLiteral("Open Directory"));
    QVERIFY(answer.answered());
    QCOMPARE(directory, accept ? mFolder.path() : QString());
    QCOMPARE(answer.title(), QStringLiteral("Open Directory"));
    QCOMPARE(answer.fileMode(), QFileDialog::Directory);
    QVERIFY(answer.options().testFlag(QFileDialog::ShowDirsOnly));
    QVERIFY(answer.options().testFlag(QFileDialog::DontResolveSymlinks));
}

KALVENOR_TEST_MAIN(TestFileChooser)
#include "tst_filechooser.moc"
