// SPDX-License-Identifier: GPL-3.0-or-later
// zhizn-batch ended part-way through a long animation, by a signal or by a file-size limit, as a
// real child process: the folder it was writing into holds exactly what it held before.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/temp_folder.h"
#include "tests/tools/run_batch.h"

namespace life {
namespace {

using Names = std::vector<std::string>;

// A soup filling half the squares of the board at cell size 7 (111 x 96), in the program's own
// format: it changes for thousands of generations, so its animation is long and large.
std::string soup() {
    std::string bytes = "7";
    unsigned state = 12345;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 111; ++x) {
            state = state * 1103515245u + 12345u;
            if ((state >> 16) & 1)
                bytes += "\r\n" + std::to_string(x) + " " + std::to_string(y);
        }
    }
    return bytes;
}

// Starts zhizn-batch with `arguments`, its output streams going to files of `streams`, under a
// file-size limit when one is given.
pid_t start_batch(const std::vector<std::string>& arguments, const testing::TempFolder& streams,
                  std::optional<rlim_t> file_limit = std::nullopt) {
    std::vector<std::string> words = {LIFE_BATCH_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string out = streams.path("out");
    const std::string err = streams.path("err");
    std::vector<std::string> variables = batch_environment({});
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out_file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_file = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::dup2(out_file, 1) < 0 || ::dup2(err_file, 2) < 0)
            ::_exit(99);
        if (file_limit) {
            const rlimit bound{*file_limit, *file_limit};
            if (::setrlimit(RLIMIT_FSIZE, &bound) != 0)
                ::_exit(99);
        }
        ::execve(LIFE_BATCH_PATH, argv.data(), envp.data());
        ::_exit(98);
    }
    return child;
}

// Whether `child` has a file of `folder` open: the animation being written, named or not.
bool writing_into(pid_t child, const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path descriptors = "/proc/" + std::to_string(child) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(descriptors, error)) {
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.string().rfind(folder.string() + "/", 0) == 0)
            return true;
    }
    return false;
}

TEST(BatchSignals, AnAnimationEndedBySignalLeavesNothingBehind) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGKILL}) {
        testing::TempFolder folder;
        testing::TempFolder streams;
        folder.write("soup.cls", soup());
        const pid_t child = start_batch(
            {"--gif", folder.path("big.gif"), folder.path("soup.cls"), "100000"}, streams);
        ASSERT_GT(child, 0);
        bool writing = false;
        for (int wait = 0; wait < 2000 && !writing; ++wait) {
            writing = writing_into(child, folder.root());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A few hundred milliseconds of frames: megabytes of them.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(child, signal_number);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(writing) << signal_number << ": the animation was under way";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number)
            << signal_number << ": ended by the signal, as without the tool's handling";
        EXPECT_EQ(folder.names(), (Names{"soup.cls"})) << signal_number;
        EXPECT_EQ(streams.read("err"), "") << signal_number;
    }
}

TEST(BatchSignals, AnAnimationPastTheFileSizeLimitFailsAndLeavesNothingBehind) {
    testing::TempFolder folder;
    testing::TempFolder streams;
    folder.write("soup.cls", soup());
    const std::string gif = folder.path("big.gif");
    const pid_t child =
        start_batch({"--gif", gif, folder.path("soup.cls"), "100000"}, streams, rlim_t{256} << 10);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "not ended by SIGXFSZ";
    EXPECT_EQ(streams.read("err"), batch_error(gif, "I/O error 27\n"));
    EXPECT_EQ(folder.names(), (Names{"soup.cls"}));
}

}  // namespace
}  // namespace life
