// Runs a fuzz target without libFuzzer: replays every input file named on the command line
// (directories are walked), then, with --runs, feeds mutations of those inputs made by a seeded
// generator, so the same seed makes the same inputs. An input that crashes the target is saved
// first, to --artifact (default "crash-input"), for replay.
//
//     fuzz_log_redaction fuzz/corpus/log_redaction                    replay only
//     fuzz_log_redaction --runs 20000 --seed 7 fuzz/corpus/log_redaction
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

// Replays the named files in sorted order, keeping their bytes as the corpus, then runs mutations
// drawn from that corpus by one generator seeded once. Run is the single way into the target: for
// the length of the call it publishes the input's address in g_current, and SaveCurrent writes
// that input out when a fatal signal or the sanitizer's death callback arrives. The handlers go in
// after the arguments are parsed and before the first input runs, so the artifact path no longer
// changes once they can read it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Weak, so a target without an initializer still links: the undefined function's address is then
// null, which main tests before the call. The sanitizer hook below works the same way in a build
// without a sanitizer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Input = std::vector<uint8_t>;

// What runs now, kept where a crash handler can reach it without allocating.
const Input* g_current = nullptr;
std::string g_artifact = "crash-input";

// Keeps to open, write and close, since the heap may be unusable at a crash. Between runs
// g_current is null and nothing is written.
void SaveCurrent() {
    if (g_current == nullptr) return;
    const int fd = ::open(g_artifact.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const uint8_t* p = g_current->data();
    size_t left = g_current->size();
    // write may take fewer bytes than asked for, so the loop goes on from where it stopped.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    static const char kNote[] = "fuzz: the failing input is saved\n";
    [[maybe_unused]] auto ignored = ::write(2, kNote, sizeof kNote - 1);
}

void OnFatalSignal(int signal) {
    SaveCurrent();
    // With the default action back, the raised signal ends the process with that signal's status
    // instead of entering this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

Input ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// g_current points at the caller's input, not at a copy, so `input` must stay alive and unchanged
// until the target returns.
void Run(const Input& input) {
    g_current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_current = nullptr;
}

// A few of libFuzzer's simplest mutations: enough to walk near the seeds' shapes.
Input Mutate(const std::vector<Input>& corpus, std::mt19937_64& rng, size_t maxLen) {
    // Gives 0 to n - 1, and 0 for n == 0, where the remainder would divide by zero.
    auto pick = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
    // Without a corpus the input starts empty, and only the insertion of case 1 can make it grow.
    Input out = corpus.empty() ? Input{} : corpus[pick(corpus.size())];
    static const uint8_t kInteresting[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0xC0, 0xCB, 0xCE, 0xD9, 0xDB,
                                           '"', '\\', '[', '{', ']', '}', ',', ':'};
    const int steps = 1 + static_cast<int>(rng() % 8);
    for (int s = 0; s < steps; ++s) {
        switch (rng() % 7) {
            case 0:
                if (!out.empty()) out[pick(out.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
                break;
            case 1: out.insert(out.begin() + static_cast<std::ptrdiff_t>(pick(out.size() + 1)), static_cast<uint8_t>(rng())); break;
            case 2:
                if (!out.empty()) {
                    const size_t at = pick(out.size());
                    // Clipped to what is left: with 10 bytes, at = 8 and a drawn length of 16, n
                    // is 2.
                    const size_t n = std::min(out.size() - at, 1 + pick(16));
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(at + n));
                }
                break;
            case 3:
                if (!out.empty()) out[pick(out.size())] = kInteresting[pick(std::size(kInteresting))];
                break;
            case 4:
                if (!out.empty()) {
                    // Repeat a run: deep nesting and long lists come from here.
                    const size_t at = pick(out.size());
                    const size_t n = std::min(out.size() - at, 1 + pick(8));
                    // A copy, because inserting into `out` may move its storage and a vector
                    // cannot insert a range of itself.
                    const Input run(out.begin() + static_cast<std::ptrdiff_t>(at), out.begin() + static_cast<std::ptrdiff_t>(at + n));
                    const size_t times = 1 + pick(64);
                    // The length is checked before each insertion, so the last one can pass maxLen
                    // by up to 7 bytes; the cut at the end removes them.
                    for (size_t t = 0; t < times && out.size() < maxLen; ++t) {
                        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
                    }
                }
                break;
            case 5:
                if (!corpus.empty()) {
                    // Splice: the head of this input and the tail of another.
                    const Input& other = corpus[pick(corpus.size())];
                    // The + 1 lets the cut keep the whole head, and lets `from` choose an empty
                    // tail.
                    const size_t cut = pick(out.size() + 1);
                    const size_t from = pick(other.size() + 1);
                    out.resize(cut);
                    out.insert(out.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
                }
                break;
            case 6:
                if (out.size() > 1) out.resize(pick(out.size()));
                break;
        }
    }
    // Cuts long seeds too; the replay in main runs them at full length.
    if (out.size() > maxLen) out.resize(maxLen);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    long runs = 0;
    uint64_t seed = 1;
    size_t maxLen = 4096;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves `i` onto the value, so the loop does not take it for a path: for "--runs 20000" at
        // i = 1 it returns argv[2] and the loop goes on at 3.
        auto value = [&] {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return std::string(argv[++i]);
        };
        if (arg == "--runs") {
            runs = std::stol(value());
        } else if (arg == "--seed") {
            seed = std::stoull(value());
        } else if (arg == "--max-len") {
            maxLen = std::stoul(value());
        } else if (arg == "--artifact") {
            g_artifact = value();
        } else if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
        } else if (std::filesystem::is_regular_file(arg)) {
            files.emplace_back(arg);
        } else {
            // A misspelt option ends here as well, unless a file or directory has that name.
            std::fprintf(stderr, "no such input: %s\n", arg.c_str());
            return 2;
        }
    }
    // Directory order is unspecified. Sorting fixes each file's index in the corpus, on which the
    // mutations made from a seed depend.
    std::sort(files.begin(), files.end());
    std::signal(SIGSEGV, OnFatalSignal);
    std::signal(SIGABRT, OnFatalSignal);
    std::signal(SIGBUS, OnFatalSignal);
    std::signal(SIGFPE, OnFatalSignal);
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(SaveCurrent);

    std::vector<Input> corpus;
    for (const auto& file : files) {
        corpus.push_back(ReadFile(file));
        Run(corpus.back());
    }
    std::mt19937_64 rng(seed);
    // The temporary lives until Run returns. Mutated inputs do not join the corpus, so each starts
    // from a file's bytes.
    for (long r = 0; r < runs; ++r) Run(Mutate(corpus, rng, maxLen));
    std::printf("fuzz: %zu inputs replayed, %ld mutated runs (seed %llu)\n", files.size(), runs,
                static_cast<unsigned long long>(seed));
    return 0;
}
