// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save through the real file system with faults injected into its system calls: what
// the user is told, what stays on disk and that the cell world and the board stay as they were.
// The single-call faults of the file system itself are tested in tests/platform; these follow a
// whole command, from the world to the disk and back.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "board/after_load.h"
#include "board/board.h"
#include "model/world_check.h"
#include "patterns/open_save.h"
#include "patterns/pattern_file.h"
#include "platform/file_error.h"
#include "platform/syscalls.h"
#include "tests/platform/error_of.h"
#include "tests/platform/temp_folder.h"
#include "tests/support/allocation_seam.h"
#include "tests/support/cell_list.h"

namespace life {
namespace {

// The replacement calls count their calls here; each test sets the counted call to fail.
int calls = 0;
int fail_at_call = 0;
int injected_error = 0;

bool counted_call_fails() {
    if (++calls == fail_at_call) {
        errno = injected_error;
        return true;
    }
    return false;
}

void arm(int call, int error_number) {
    calls = 0;
    fail_at_call = call;
    injected_error = error_number;
}

ssize_t byte_writer(int descriptor, const void* buffer, std::size_t) {
    return counted_call_fails() ? -1 : ::write(descriptor, buffer, 1);
}
ssize_t byte_reader(int descriptor, void* buffer, std::size_t) {
    return counted_call_fails() ? -1 : ::read(descriptor, buffer, 1);
}
int failing_fsync(int descriptor) { return counted_call_fails() ? -1 : ::fsync(descriptor); }
int failing_close(int descriptor) {
    ::close(descriptor);
    return counted_call_fails() ? -1 : 0;
}
int failing_open(const char* path, int flags, mode_t mode) {
    return counted_call_fails() ? -1 : ::open(path, flags, mode);
}

// What a failed command must leave: list (positions, ages, order), field, geometry, image size
// and the count readout.
struct State {
    std::vector<testing::CellRecord> list;
    std::vector<const cell*> records;
    std::vector<std::vector<const cell*>> field;
    std::int32_t cell_size, rows, cols;
    int image_width, image_height;
    std::string count_text;
    bool operator==(const State&) const = default;
};

State state_of(Board& board) {
    const World& world = board.world();
    return {testing::records_of(world),
            testing::listed_records(world),
            world.field().copy(),
            world.cell_size(),
            world.rows(),
            world.cols(),
            board.image1.width(),
            board.image1.height(),
            board.count_text};
}

const char* const earlier_pattern = "10\r\n5 5\r\n6 5\r\n5 6\r\n6 6\r\n20 20\r\n21 20\r\n22 20";

class FileFaults : public ::testing::Test {
protected:
    // The board holds the earlier pattern, stepped so that ages are not 0; the same pattern is
    // on disk as the file a save would replace.
    void SetUp() override {
        path = folder.write("pattern.cls", earlier_pattern);
        EXPECT_EQ(open_pattern(path, world), LoadResult::loaded);
        after_load(board);
        for (int step = 0; step < 3; ++step) {
            board.next_generation(Paint::on);
        }
    }

    // Runs Open as the main window does; returns the message shown, "" for none.
    std::string open_command(LoadResult& result) {
        return error_of([&] {
            result = open_pattern(path, world);
            if (result == LoadResult::loaded) {
                after_load(board);
            }
        });
    }

    testing::TempFolder folder;
    World world;
    Board board{world};
    std::string path;
};

TEST_F(FileFaults, SaveFailingPartWayKeepsTheEarlierFileLoadable) {
    // The world to save differs from the file: a blinker at cell size 7.
    World other;
    ASSERT_EQ(open_pattern(folder.write("blinker.cls", "7\r\n1 2\r\n2 2\r\n3 2"), other),
              LoadResult::loaded);
    const struct {
        const char* name;
        void (*install)(Syscalls&);
        int call;
        int error_number;
        const char* message;
    } cases[] = {
        {"ENOSPC on the first write", [](Syscalls& t) { t.write = byte_writer; }, 1, ENOSPC,
         "I/O error 28"},
        {"ENOSPC on the fifth write", [](Syscalls& t) { t.write = byte_writer; }, 5, ENOSPC,
         "I/O error 28"},
        {"EDQUOT on the last write", [](Syscalls& t) { t.write = byte_writer; }, 16, EDQUOT,
         "I/O error 122"},
        {"EIO on fsync", [](Syscalls& t) { t.fsync = failing_fsync; }, 1, EIO, "I/O error 5"},
        {"ENOSPC on close", [](Syscalls& t) { t.close = failing_close; }, 1, ENOSPC,
         "I/O error 28"},
    };
    ASSERT_EQ(format_pattern(other).size(), 16u) << "the last write is the 16th byte";
    for (const auto& [name, install, call, error_number, message] : cases) {
        Syscalls table = posix_syscalls();
        install(table);
        arm(call, error_number);
        {
            SyscallsOverride override(table);
            EXPECT_EQ(error_of([&] { save_pattern(path, other); }), message) << name;
        }
        EXPECT_EQ(folder.read("pattern.cls"), earlier_pattern) << name;
        EXPECT_EQ(folder.names(), std::vector<std::string>({"blinker.cls", "pattern.cls"}))
            << name << ": no temporary file left";
    }
    World reloaded;
    EXPECT_EQ(open_pattern(path, reloaded), LoadResult::loaded);
    EXPECT_EQ(reloaded.cells().size(), 7u) << "the earlier pattern still loads";
}

TEST_F(FileFaults, LoadFailingPartWayLeavesBoardAndWorldAsTheyWere) {
    // A file of the same shape as a good one, read a byte at a time; a read fails in its middle,
    // at its last byte, or right after its end (the read that would report the end).
    path = folder.write("next.cls", "7\r\n1 2\r\n2 2\r\n3 2");
    const State before = state_of(board);
    Syscalls table = posix_syscalls();
    table.read = byte_reader;
    for (int call : {1, 8, 16, 17}) {
        arm(call, EIO);
        LoadResult result = LoadResult::not_opened;
        SyscallsOverride override(table);
        EXPECT_EQ(open_command(result), "I/O error 5") << "read " << call << " fails";
        EXPECT_TRUE(state_of(board) == before) << "read " << call << " fails";
    }
}

TEST_F(FileFaults, OpenOpensTheFileOnceAndEndsSilentlyWhenThatFails) {
    // Running as root, permission bits do not stop a read, so "no read permission" is the open
    // failing through the seam. Open makes one open only (no probe before it), so a file that
    // vanishes or changes between a probe and the read cannot arise.
    path = folder.write("next.cls", "7\r\n1 2\r\n2 2\r\n3 2");
    const State before = state_of(board);
    Syscalls table = posix_syscalls();
    table.open = failing_open;
    SyscallsOverride override(table);
    for (int error_number : {EACCES, EMFILE, ENOENT, EIO}) {
        arm(1, error_number);
        LoadResult result = LoadResult::loaded;
        EXPECT_EQ(open_command(result), "") << "open fails with " << error_number;
        EXPECT_EQ(result, LoadResult::not_opened) << "open fails with " << error_number;
        EXPECT_EQ(calls, 1) << "open fails with " << error_number;
        EXPECT_TRUE(state_of(board) == before) << "open fails with " << error_number;
    }
    arm(0, 0);
    LoadResult result = LoadResult::not_opened;
    EXPECT_EQ(open_command(result), "");
    EXPECT_EQ(result, LoadResult::loaded);
    EXPECT_EQ(calls, 1) << "a load opens the file once";
}

// A pattern of `cells` cells at cell size 2, with one position listed twice.
std::string big_pattern(int cells) {
    std::string bytes = "2";
    for (int i = 0; i < cells; ++i) {
        bytes += "\r\n" + std::to_string(i % 300) + " " + std::to_string(i / 300);
    }
    return bytes + "\r\n0 0";
}

TEST_F(FileFaults, RunningOutOfMemoryAnywhereInALoadChangesNothing) {
    // Every allocation of the load fails in turn, the first to the last; each failure is reported
    // as the program's own message and leaves world, cell size, image and count as they were.
    path = folder.write("big.cls", big_pattern(5000));
    const State before = state_of(board);
    std::size_t failures = 0;
    for (std::size_t n = 1;; ++n) {
        LoadResult result = LoadResult::not_opened;
        testing::fail_allocation(n);
        const std::string message = open_command(result);
        const bool failed = testing::allocation_failed();
        testing::fail_allocation(0);
        if (!failed) {
            EXPECT_EQ(message, "") << "no failure left at allocation " << n;
            EXPECT_EQ(result, LoadResult::loaded);
            EXPECT_EQ(world.cells().size(), 5001u);
            break;
        }
        ++failures;
        EXPECT_EQ(message, "Недостаточно памяти") << "allocation " << n;
        EXPECT_TRUE(state_of(board) == before) << "allocation " << n;
        EXPECT_EQ(world_fault(world), "") << "allocation " << n;
    }
    EXPECT_GE(failures, 5u) << "the load allocates: bytes, positions, field, records, list";
    EXPECT_EQ(world_fault(world), "");
}

TEST_F(FileFaults, FilesPastTheLimitsAreRefusedWithTheirMessage) {
    const State before = state_of(board);
    // A sparse file just past the byte limit costs no disk and is refused before it is read.
    path = folder.path("huge.cls");
    {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::ftruncate(file, static_cast<off_t>(max_pattern_bytes) + 1), 0);
        ::close(file);
    }
    LoadResult result = LoadResult::loaded;
    EXPECT_EQ(open_command(result), "Файл слишком большой (больше 16 МБ)");
    EXPECT_TRUE(state_of(board) == before) << "too large";

    // One cell more than a pattern may hold, in fewer bytes than the byte limit.
    std::string bytes = "1\n0 0";
    bytes.reserve(4 * max_pattern_cells + 8);
    for (std::size_t i = 1; i <= max_pattern_cells; ++i)
        bytes += " 0 0";
    ASSERT_LT(bytes.size(), max_pattern_bytes);
    path = folder.write("many.cls", bytes);
    EXPECT_EQ(open_command(result), "Слишком много клеток (больше 1048576)");
    EXPECT_TRUE(state_of(board) == before) << "too many cells";

    // Exactly the most cells a pattern may hold loads.
    bytes.resize(bytes.size() - 4);
    path = folder.write("many.cls", bytes);
    EXPECT_EQ(open_command(result), "");
    EXPECT_EQ(world.cells().size(), max_pattern_cells);
}

TEST_F(FileFaults, OpenOfAFifoOrDeviceEndsSilentlyAndChangesNothing) {
    const State before = state_of(board);
    const std::string fifo = folder.path("fifo");
    const std::string device = folder.path("zero");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 5)), 0);
    for (const std::string& special : {fifo, device}) {
        path = special;
        LoadResult result = LoadResult::loaded;
        EXPECT_EQ(open_command(result), "") << special;
        EXPECT_EQ(result, LoadResult::not_opened) << special;
        EXPECT_TRUE(state_of(board) == before) << special;
    }
}

}  // namespace
}  // namespace life
