// A stand-in for the encoder that does what its input file says, so that tests can show what the
// real encoder does not do on demand: given lines with given pauses, exit codes, crashes, hangs.
//
// The input file (the argument after "-i") holds one directive a line; a directive may be
// restricted to one call form by a leading "probe:" or "convert:" (the convert form starts
// with "-y"). Texts may use the escapes \r, \n, \t and \\.
//   stderr <text>   <text> and a line break on standard error
//   report <text>   <text> and a carriage return on standard error, as progress reports end
//   write <text>    <text> alone on standard error
//   stdout <text>   <text> and a line break on standard output
//   sleep <ms>      pause
//   record <path>   write the arguments, one a line, to <path>
//   pid <path>      write the process id to <path>, which appears only once it is complete
//   exit <code>     end with <code>
//   crash           end by a crash (SIGSEGV where there are signals)
//   killed          end as when killed from outside (SIGKILL; where there are no signals, the
//                   exit code of a process ended by the task manager)
//   remove <path>   delete the file at <path>, such as this program's own file
//   hang            never end on its own
//   grow <n> <ms>   append a byte to the output file n times, one every <ms>, printing nothing
//   deaf            ignore "q" on standard input from now on
//   no-result       end without writing the result
//   wait <path>     pause until <path> exists
// The probe form of one of its own results (a file holding "fake result") describes it as an
// input of no known length and no streams, as the program reads a result back before it is
// called done.
// Without an exit directive the probe form ends with 1, as the encoder does when no output is
// named, and the convert form with 0.
//
// With the environment variable KALVENOR_FAKE_SCRIPTS naming a folder, a call whose input's file
// name is also the name of a script in that folder follows that script instead: a real media file
// can then be converted in a way the test decides, for example held at a given point.
//
// A call without "-i" is a query ("-muxers", "-h muxer=mp4"). With the environment variable
// KALVENOR_FAKE_QUERIES naming a folder, it follows the script in that folder named after its last
// argument without leading dashes ("muxers", "muxer=mp4"), and ends with 0; without one it fails
// as when an input cannot be read.
//
// The convert form treats its last argument as its output file, as the encoder does: it creates
// it at once and, when it ends with 0, writes a short result into it. Like the encoder, it
// finishes at once with 0 when "q" arrives on standard input.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#define getpid _getpid
#else
#include <unistd.h>
#endif

namespace {

std::string gOutputPath;
std::atomic<bool> gDeaf{false};
std::atomic<bool> gWriteResult{true};
std::mutex gOutputMutex;

void appendToOutput(const std::string& aText)
{
    if (gOutputPath.empty())
        return;
    const std::lock_guard<std::mutex> lock(gOutputMutex);
    std::ofstream file(gOutputPath, std::ios::binary | std::ios::app);
    file << aText;
}

[[noreturn]] void finish(int aCode)
{
    if (aCode == 0 && gWriteResult)
        appendToOutput("fake result\n");
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(aCode);
}

void listenForQuit()
{
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c == 'q' && !gDeaf)
            finish(0);
    }
}

void grow(const std::string& aText)
{
    const std::size_t space = aText.find(' ');
    const int count = std::atoi(aText.substr(0, space).c_str());
    const int pause = space == std::string::npos ? 0 : std::atoi(aText.substr(space + 1).c_str());
    for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pause));
        appendToOutput("x");
    }
}

std::string unescaped(const std::string& aText)
{
    std::string result;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        if (aText[i] != '\\' || i + 1 == aText.size()) {
            result += aText[i];
            continue;
        }
        switch (aText[++i]) {
        case 'r':
            result += '\r';
            break;
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        default:
            result += aText[i];
        }
    }
    return result;
}

void put(std::FILE* apStream, const std::string& aText)
{
    std::fwrite(aText.data(), 1, aText.size(), apStream);
    std::fflush(apStream);
}

[[noreturn]] void crash()
{
#ifdef _WIN32
    // An access violation, which the platform reports as a crash (abort() only exits with 3).
    *static_cast<volatile int*>(nullptr) = 0;
#endif
    std::raise(SIGSEGV);
    std::abort();
}

[[noreturn]] void killed()
{
#ifdef _WIN32
    std::_Exit(1);
#else
    std::raise(SIGKILL);
    std::abort();
#endif
}

[[noreturn]] void hang()
{
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

void record(const std::string& aPath, const std::vector<std::string>& aArguments)
{
    std::ofstream file(aPath, std::ios::binary | std::ios::trunc);
    for (const std::string& argument : aArguments)
        file << argument << '\n';
}

void recordPid(const std::string& aPath)
{
    const std::string partial = aPath + ".partial";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file << getpid() << '\n';
    }
    std::rename(partial.c_str(), aPath.c_str());
}

void waitFor(const std::string& aPath)
{
    while (!std::ifstream(aPath))
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// The script standing in for the input aPath, or aPath itself when there is none.
std::string scriptFor(const std::string& aPath)
{
    const char* scripts = std::getenv("KALVENOR_FAKE_SCRIPTS");
    if (!scripts)
        return aPath;
    const std::size_t separator = aPath.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? aPath : aPath.substr(separator + 1);
    const std::string script = std::string(scripts) + '/' + name;
    return std::ifstream(script) ? script : aPath;
}

struct Call
{
    std::vector<std::string> arguments;
    bool convertForm = false;
    bool query = false;
    std::string input;
};

Call readCall(int argc, char* argv[])
{
    Call call;
    for (int i = 1; i < argc; ++i)
        call.arguments.emplace_back(argv[i]);
    call.convertForm = !call.arguments.empty() && call.arguments.front() == "-y";
    for (std::size_t i = 0; i + 1 < call.arguments.size(); ++i) {
        if (call.arguments[i] == "-i") {
            call.input = scriptFor(call.arguments[i + 1]);
            return call;
        }
    }
    const char* queries = std::getenv("KALVENOR_FAKE_QUERIES");
    if (queries && !call.arguments.empty()) {
        const std::string& last = call.arguments.back();
        const std::size_t name = std::min(last.find_first_not_of('-'), last.size());
        call.query = true;
        call.input = std::string(queries) + '/' + last.substr(name);
    }
    return call;
}

// Strips a "probe:" or "convert:" restriction; false when the line is not for this call form.
bool appliesTo(std::string& aLine, bool aConvertForm)
{
    const std::string probe = "probe:";
    const std::string convert = "convert:";
    if (aLine.compare(0, probe.size(), probe) == 0) {
        aLine.erase(0, probe.size() + (aLine.size() > probe.size() && aLine[probe.size()] == ' '));
        return !aConvertForm;
    }
    if (aLine.compare(0, convert.size(), convert) == 0) {
        aLine.erase(0, convert.size() +
                           (aLine.size() > convert.size() && aLine[convert.size()] == ' '));
        return aConvertForm;
    }
    return true;
}

// Runs one directive; returns an exit code to end with, or -1 to go on.
int perform(const std::string& aLine, const Call& aCall)
{
    const std::size_t space = aLine.find(' ');
    const std::string verb = aLine.substr(0, space);
    const std::string text = space == std::string::npos ? std::string() : aLine.substr(space + 1);
    if (verb == "stderr")
        put(stderr, unescaped(text) + '\n');
    else if (verb == "report")
        put(stderr, unescaped(text) + '\r');
    else if (verb == "write")
        put(stderr, unescaped(text));
    else if (verb == "stdout")
        put(stdout, unescaped(text) + '\n');
    else if (verb == "sleep")
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(text.c_str())));
    else if (verb == "record")
        record(text, aCall.arguments);
    else if (verb == "pid")
        recordPid(text);
    else if (verb == "exit")
        return std::atoi(text.c_str());
    else if (verb == "crash")
        crash();
    else if (verb == "killed")
        killed();
    else if (verb == "remove")
        std::remove(text.c_str());
    else if (verb == "hang")
        hang();
    else if (verb == "grow")
        grow(text);
    else if (verb == "deaf")
        gDeaf = true;
    else if (verb == "no-result")
        gWriteResult = false;
    else if (verb == "wait")
        waitFor(text);
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
#ifdef _WIN32
    // Lines end exactly as the script says: no "\r\n" made from "\n" behind its back.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const Call call = readCall(argc, argv);
    if (call.convertForm && call.arguments.size() > 1) {
        gOutputPath = call.arguments.back();
        std::ofstream(gOutputPath, std::ios::binary | std::ios::trunc);
        std::thread(listenForQuit).detach();
    }
    std::ifstream script(call.input, std::ios::binary);
    if (!script) {
        put(stderr, call.input + ": No such file or directory\n");
        return 1;
    }
    const std::string ownResult = "fake result";
    std::string line;
    if (!call.convertForm && !call.query) {
        const std::string all((std::istreambuf_iterator<char>(script)),
                              std::istreambuf_iterator<char>());
        if (all.find(ownResult) != std::string::npos) {
            put(stderr,
                "Input #0, fake, from '" + call.input + "':\n  Duration: N/A, bitrate: N/A\n");
            finish(1);
        }
        script.clear();
        script.seekg(0);
    }
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#' || !appliesTo(line, call.convertForm))
            continue;
        const int code = perform(line, call);
        if (code >= 0)
            finish(code);
    }
    finish(call.convertForm || call.query ? 0 : 1);
}
