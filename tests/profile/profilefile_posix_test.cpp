// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file on POSIX systems: where the environment puts it, FIFOs,
// symbolic links, modes and owners.

#include "diskfixture.h"

#include "profile/profilefile.h"

#include "support/rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <ios>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvizor {
namespace {

namespace fs = std::filesystem;

using kvizor::testing::PrintTo;
using kvizor::testing::rowName;

// ---- Settings path ------------------------------------------------------------------------

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
    // Each saved entry is put back: a recorded value with setenv, and an absent one with unsetenv,
    // so a variable that was unset before the test is unset again.
    ~Environment() {
        for (const auto &[name, value] : m_saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    // A value of nullopt unsets the variable instead of setting it to an empty string, and the
    // rows rely on that difference.
    void set(const std::string &name, const std::optional<std::string> &value) {
        // The value is saved only on the first set of a name, so the destructor restores what was
        // there before the test and not a value set earlier in the same test.
        if (m_saved.find(name) == m_saved.end()) {
            const char *old = std::getenv(name.c_str());
            // getenv returns null for an unset variable; that case is stored as nullopt so the
            // destructor unsets it.
            m_saved.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
        }
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }

private:
    // Keyed by variable name; each entry holds the value from before the first set, or nullopt
    // when the variable was unset.
    std::map<std::string, std::optional<std::string>> m_saved;
};

struct PathCase {
    std::string name;
    // nullopt stands for XDG_CONFIG_HOME being unset, which is distinct from the empty string.
    std::optional<std::string> configHome;
    std::string home;
    std::string expected;
};

class SettingsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPath, FollowsTheEnvironment) {
    const PathCase &row = GetParam();
    // Declared before the call so that its destructor restores both variables when the test body
    // ends, even after a failed expectation.
    Environment environment;
    environment.set("XDG_CONFIG_HOME", row.configHome);
    environment.set("HOME", row.home);
    EXPECT_EQ(settingsFilePath(), row.expected);
}

// Only an absolute XDG_CONFIG_HOME is used, and a trailing slash is not doubled. Unset, empty or
// relative values fall back to HOME: "cfg" with HOME "/home/u" gives "/home/u/.config/kvizor.ini".
INSTANTIATE_TEST_SUITE_P(
    Profile, SettingsPath,
    ::testing::Values(
        PathCase{"config home", "/srv/cfg", "/home/u", "/srv/cfg/kvizor.ini"},
        PathCase{"config home with a slash", "/srv/cfg/", "/home/u", "/srv/cfg/kvizor.ini"},
        PathCase{"config home unset", std::nullopt, "/home/u", "/home/u/.config/kvizor.ini"},
        PathCase{"config home empty", "", "/home/u", "/home/u/.config/kvizor.ini"},
        PathCase{"config home relative", "cfg", "/home/u", "/home/u/.config/kvizor.ini"}),
    rowName<PathCase>);

// Opening a FIFO for reading without O_NONBLOCK waits for a writer, and this test has none, so a
// load that opened it that way would hang here.
TEST_F(ProfileDisk, FifoAtThePathDoesNotBlockAndFlushFails) {
    const std::string path = at("kvizor.ini");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << "errno " << errno;
    ProfileFile file = ProfileFile::load(path);
    EXPECT_EQ(file.content(), "");
    // The FIFO is reported as EINVAL and read as empty content.
    EXPECT_EQ(file.loadError(), EINVAL);
    EXPECT_FALSE(file.flush().ok);
    // The failed flush must leave the FIFO in place rather than replace it with a regular file.
    EXPECT_TRUE(fs::is_fifo(path));
}

// A settings file kept elsewhere and linked to, as dotfile managers do: the
// new text goes to the link's final target, by a new file made beside that
// target and renamed over it, and every link stays as it was.
struct LinkCase {
    std::string name;
    // Each link of the chain from the program's path, relative to the test's
    // directory, and its target as written in it ("<dir>/" for the test's
    // directory).
    std::vector<std::pair<std::string, std::string>> links;
    // Always a regular file path; no link of the chain is ever written.
    std::string target; // the file written, relative to the test's directory
    // When false, the last link dangles and the flush must create the target.
    bool targetExists;
};

// Combines ProfileDisk's scratch directory with LinkCase rows.
class ProfileLinks : public ProfileDisk, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ProfileLinks, AreWrittenThroughAndStay) {
    const LinkCase &row = GetParam();
    const std::string target = at(row.target);
    // The target's folder is made even when the target is absent, so in the dangling rows only the
    // file is missing; the LinkEdges rows cover a missing folder.
    fs::create_directories(fs::path(target).parent_path());
    if (row.targetExists) {
        // A comment line that the flush must keep, as the expectation below shows.
        writeFile(target, "; mine\n[F]\nk=1\n");
    }
    std::map<std::string, std::string> links;
    // Taken by value because pointsTo is rewritten below.
    for (auto [link, pointsTo] : row.links) {
        if (pointsTo.starts_with("<dir>/")) {
            // Replaces the 5 characters "<dir>" and keeps the slash, so
            // "<dir>/dotfiles/kvizor.ini" becomes the scratch path followed by
            // "/dotfiles/kvizor.ini".
            pointsTo.replace(0, 5, m_dir.string());
        }
        fs::create_directories(fs::path(at(link)).parent_path());
        fs::create_symlink(pointsTo, at(link));
        // Keyed by the link's full path and holding its text exactly as written, so the check
        // after the flush can compare read_symlink's result with it.
        links[at(link)] = pointsTo;
    }
    struct stat before = {};
    // stat follows every link, so this reports the final target; its result must match
    // targetExists, which confirms that the chain really resolves to row.target.
    const bool existed = ::stat(target.c_str(), &before) == 0;
    ASSERT_EQ(existed, row.targetExists);
    // What the folders of the links and of the target hold.
    const fs::path targetFolder = fs::path(target).parent_path();
    // A listing of each folder taken before the flush, compared again after it to catch leftover
    // temporary files.
    std::map<fs::path, std::set<std::string>> folders;
    for (const auto &[link, pointsTo] : links) {
        folders[fs::path(link).parent_path()] = names(fs::path(link).parent_path());
    }
    folders[targetFolder] = names(targetFolder);
    // Added because in the dangling rows the target does not exist yet but must exist afterwards.
    folders[targetFolder].insert(fs::path(target).filename().string());

    // Loaded through the first link, the path the program itself would use.
    ProfileFile file = ProfileFile::load(at(row.links.front().first));
    EXPECT_EQ(file.loadError(), 0);
    // The default "none" is returned when the dangling link leaves nothing to read.
    EXPECT_EQ(file.readString("F", "k", "none"), row.targetExists ? "1" : "none");
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    const FlushResult result = file.flush();
    // On failure, result.error holds an errno value, printed here.
    ASSERT_TRUE(result.ok) << "errno " << result.error;

    // Only the one value changes; the comment line and the layout of the existing file survive the
    // write.
    EXPECT_EQ(readFile(target), row.targetExists ? "; mine\n[F]\nk=2\n" : "[F]\nk=2\n");
    struct stat after = {};
    // lstat does not follow links, so the target itself must be a regular file and not a link left
    // in its place.
    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
    EXPECT_TRUE(S_ISREG(after.st_mode));
    if (row.targetExists) {
        // A new inode shows that a fresh file replaced the old one by rename, rather than the old
        // one being overwritten in place.
        EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not renamed over";
    }
    for (const auto &[link, pointsTo] : links) {
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        // Each link keeps its exact original text, relative or absolute.
        EXPECT_EQ(fs::read_symlink(link).string(), pointsTo) << link;
    }
    // No temporary file left beside a link or the target.
    for (const auto &[folder, listed] : folders) {
        EXPECT_EQ(names(folder), listed) << folder;
    }
    // Reading through the link again sees the new value.
    EXPECT_EQ(ProfileFile::load(at(row.links.front().first)).readString("F", "k", ""), "2");
}

INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileLinks,
    ::testing::Values(LinkCase{"a link to a file beside it",
                               {{"config/kvizor.ini", "real.ini"}},
                               "config/real.ini",
                               true},
                      LinkCase{"an absolute link into another folder",
                               {{"config/kvizor.ini", "<dir>/dotfiles/kvizor.ini"}},
                               "dotfiles/kvizor.ini",
                               true},
                      LinkCase{"a relative link into another folder",
                               {{"config/kvizor.ini", "../dotfiles/kvizor.ini"}},
                               "dotfiles/kvizor.ini",
                               true},
                      LinkCase{"a chain of links, each relative to its own folder",
                               {{"config/kvizor.ini", "../stow/kvizor.ini"},
                                {"stow/kvizor.ini", "../dotfiles/app/kvizor.ini"}},
                               "dotfiles/app/kvizor.ini",
                               true},
                      LinkCase{
                          "a link through a linked folder",
                          {{"config/kvizor.ini", "../linked/kvizor.ini"}, {"linked", "dotfiles"}},
                          "dotfiles/kvizor.ini",
                          true},
                      LinkCase{"a dangling link: its target is made",
                               {{"config/kvizor.ini", "../dotfiles/kvizor.ini"}},
                               "dotfiles/kvizor.ini",
                               false},
                      LinkCase{"an absolute dangling link into another folder",
                               {{"config/kvizor.ini", "<dir>/dotfiles/new/kvizor.ini"}},
                               "dotfiles/new/kvizor.ini",
                               false}),
    rowName<LinkCase>);

// Two links pointing at each other. Load reports ELOOP, yet writeString still succeeds because it
// only changes the text in memory; the flush then fails with the same ELOOP and leaves both links
// and the folder untouched.
TEST_F(ProfileDisk, LinksInALoopAreNotReadNorReplaced) {
    const std::string link = at("kvizor.ini");
    fs::create_symlink("other.ini", link);
    fs::create_symlink("kvizor.ini", at("other.ini"));
    ProfileFile file = ProfileFile::load(link);
    EXPECT_EQ(file.loadError(), ELOOP);
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    const FlushResult result = file.flush();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, ELOOP);
    EXPECT_EQ(fs::read_symlink(link), "other.ini");
    EXPECT_EQ(fs::read_symlink(at("other.ini")), "kvizor.ini");
    EXPECT_EQ(names(m_dir), (std::set<std::string>{"kvizor.ini", "other.ini"}));
}

// An ordinary user, for the test: "nobody", of the group "nogroup" and also of
// the group "users".
constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;
constexpr gid_t kOtherGroup = 100;

// While it lives, a process that runs as root acts as the ordinary user, with
// that user's groups alone, so that permission bits hold for it; root passes
// them all. A process of an ordinary user stays as it is.
class OrdinaryUser {
public:
    // When the effective uid is not root, this does nothing and m_switched stays false.
    OrdinaryUser() {
        if (::geteuid() != 0) {
            return;
        }
        // getgroups with a count of 0 returns how many supplementary groups there are, or -1 on
        // error.
        const int count = ::getgroups(0, nullptr);
        // std::max keeps a negative count from turning into a huge size_t.
        m_groups.resize(static_cast<std::size_t>(std::max(count, 0)));
        // The groups and the effective gid are set before the effective uid, because once the
        // effective uid is not 0 the process loses the right to change them.
        if (count < 0 || ::getgroups(count, m_groups.data()) != count ||
            ::setgroups(kGroups.size(), kGroups.data()) != 0 || ::setegid(kGroup) != 0 ||
            ::seteuid(kUser) != 0) {
            ADD_FAILURE() << "cannot act as an ordinary user: errno " << errno;
            // The process stops here rather than letting the test continue as root, where the
            // permission checks would not hold.
            std::abort();
        }
        m_switched = true;
    }
    // seteuid(0) comes first because only as root can the process restore its gid and groups; a
    // failed restore stops the process so later tests do not run as the wrong user.
    ~OrdinaryUser() {
        if (m_switched && (::seteuid(0) != 0 || ::setegid(0) != 0 ||
                           ::setgroups(m_groups.size(), m_groups.data()) != 0)) {
            std::abort();
        }
    }
    // Not copyable: a copy would restore root a second time.
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

private:
    // The user's groups while switched: its own group and the second one.
    static constexpr std::array<gid_t, 2> kGroups = {kGroup, kOtherGroup};

    // The supplementary groups from before the switch, restored by the destructor.
    std::vector<gid_t> m_groups;
    // Set only after every switch step has succeeded, so the destructor undoes only what was done.
    bool m_switched = false;
};

// The owner, the group and the permission bits of a file.
struct Ownership {
    uid_t owner;
    gid_t group;
    mode_t mode;

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void;
    // on failure the fields come from the zeroed struct.
    static Ownership of(const std::string &path) {
        struct stat info = {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path << ": errno " << errno;
        // The mask 07777 keeps the permission bits plus setuid, setgid and sticky, and drops the
        // file-type bits.
        return {info.st_uid, info.st_gid, info.st_mode & 07777};
    }
    bool operator==(const Ownership &) const = default;
};

// gtest calls this to print Ownership values in failure messages; the mode is printed in octal,
// and the stream is switched back to decimal afterwards so later output is not octal.
void PrintTo(const Ownership &ownership, std::ostream *out) {
    *out << "owner " << ownership.owner << " group " << ownership.group << " mode 0" << std::oct
         << ownership.mode << std::dec;
}

// The file that a flush replaces passes on its mode, and its owner and group
// as far as the process may give them; a new file is its owner's alone.
struct ModeCase {
    std::string name;
    // When true, the flush runs inside an OrdinaryUser scope.
    bool asOrdinaryUser; // else as the process is (root, where the tests run)
    // The file's state before the flush; nullopt means there is no file yet.
    std::optional<Ownership> before;
    // nullopt means the flush must fail with EACCES and leave the file as it was.
    std::optional<Ownership> after; // what is there afterwards, when the flush works
};

// Combines ProfileDisk's scratch directory with ModeCase rows.
class ProfileModes : public ProfileDisk, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ProfileModes, ArePassedToTheNewFile) {
    const ModeCase &row = GetParam();
    const std::string path = at("kvizor.ini");
    const std::string text = "[F]\nk=1\n";
    if (row.before) {
        writeFile(path, text);
        // Only root can give a file to another owner, so any other process skips the row instead
        // of failing it.
        if (::chown(path.c_str(), row.before->owner, row.before->group) != 0) {
            GTEST_SKIP() << "this process cannot give files away (errno " << errno << ")";
        }
        // chmod runs after writeFile so that the mode is exact and not shaped by the umask.
        ASSERT_EQ(::chmod(path.c_str(), row.before->mode), 0) << "errno " << errno;
    }
    // The user's own folder.
    if (row.asOrdinaryUser && ::chown(m_dir.c_str(), kUser, kGroup) != 0) {
        GTEST_SKIP() << "this process cannot give files away (errno " << errno << ")";
    }
    struct stat old = {};
    // The inode and timestamp are kept for comparison after the flush.
    const bool existed = ::stat(path.c_str(), &old) == 0;
    // A umask of 0 hides nothing, so a 0600 new file shows that the program itself restricts the
    // mode rather than relying on the umask.
    const mode_t mask = ::umask(0);
    FlushResult result;
    {
        // optional, so the switch happens only for the ordinary-user rows; the closing brace
        // destroys it and the process is root again before the checks below.
        std::optional<OrdinaryUser> user;
        if (row.asOrdinaryUser) {
            user.emplace();
        }
        ProfileFile file = ProfileFile::load(path);
        EXPECT_EQ(file.loadError(), 0);
        ASSERT_TRUE(file.writeString("F", "k", "2"));
        result = file.flush();
    }
    ::umask(mask);

    // A refused flush must leave the file fully untouched: same text, owner, group, mode, inode
    // and nanoseconds of the modification time, and no other file in the folder.
    if (!row.after) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, EACCES);
        EXPECT_EQ(readFile(path), text);
        EXPECT_EQ(Ownership::of(path), *row.before);
        struct stat now = {};
        ASSERT_EQ(::stat(path.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, old.st_ino);
        EXPECT_EQ(now.st_mtim.tv_nsec, old.st_mtim.tv_nsec);
        EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
        return;
    }
    ASSERT_TRUE(result.ok) << "errno " << result.error;
    EXPECT_EQ(readFile(path), "[F]\nk=2\n");
    EXPECT_EQ(Ownership::of(path), *row.after);
    // A file that existed must have been replaced by rename, which gives it a new inode.
    if (existed) {
        struct stat now = {};
        ASSERT_EQ(::stat(path.c_str(), &now), 0);
        EXPECT_NE(now.st_ino, old.st_ino) << "written in place, not renamed over";
    }
    EXPECT_EQ(names(m_dir), std::set<std::string>{"kvizor.ini"});
}

// "a file of the user's group": group 100 is one of the user's groups, so it can stay, but the new
// file's owner becomes the user, since only root may give a file away. "a file open to all of a
// group not the user's": group 0 cannot be kept, so the new file takes the user's effective group
// kGroup, and the mode 0666 stays. The last row fails with EACCES even though the folder is the
// user's and a rename there would succeed.
INSTANTIATE_TEST_SUITE_P(
    Profile, ProfileModes,
    ::testing::Values(
        ModeCase{"a new file is the owner's alone", false, std::nullopt, Ownership{0, 0, 0600}},
        ModeCase{"0644 stays", false, Ownership{0, 0, 0644}, Ownership{0, 0, 0644}},
        ModeCase{"0640 of another group stays", false, Ownership{0, kGroup, 0640},
                 Ownership{0, kGroup, 0640}},
        ModeCase{"0604 stays", false, Ownership{0, 0, 0604}, Ownership{0, 0, 0604}},
        ModeCase{"a file of another user stays theirs", false, Ownership{kUser, kGroup, 0664},
                 Ownership{kUser, kGroup, 0664}},
        ModeCase{"a read-only file stays byte for byte, whoever runs the program", false,
                 Ownership{0, 0, 0444}, std::nullopt},
        ModeCase{"the user's new file", true, std::nullopt, Ownership{kUser, kGroup, 0600}},
        ModeCase{"the user's 0644 file", true, Ownership{kUser, kGroup, 0644},
                 Ownership{kUser, kGroup, 0644}},
        ModeCase{"the user's read-only file stays byte for byte", true,
                 Ownership{kUser, kGroup, 0444}, std::nullopt},
        ModeCase{"the user's file without any write bit", true, Ownership{kUser, kGroup, 0404},
                 std::nullopt},
        ModeCase{"the user's file of another of the user's groups", true,
                 Ownership{kUser, kOtherGroup, 0640}, Ownership{kUser, kOtherGroup, 0640}},
        ModeCase{"a file of the user's group: the group stays, the owner cannot", true,
                 Ownership{0, kOtherGroup, 0664}, Ownership{kUser, kOtherGroup, 0664}},
        ModeCase{"a file open to all of a group not the user's: the group cannot stay", true,
                 Ownership{0, 0, 0666}, Ownership{kUser, kGroup, 0666}},
        ModeCase{"another user's file that the user may not write", true, Ownership{0, 0, 0644},
                 std::nullopt}),
    rowName<ModeCase>);

// The folders that the program makes for its settings are its user's alone,
// as the XDG base directory rules ask, whatever the umask.
TEST_F(ProfileDisk, FoldersMadeForTheSettingsAreTheUsersAlone) {
    // Neither home nor home/.config exists, so the flush must create both folders.
    const std::string path = at("home/.config/kvizor.ini");
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    // Under umask 022 a plain mkdir would give 0755; the expected 0700 shows that the program sets
    // the mode itself.
    const mode_t mask = ::umask(022);
    const FlushResult result = file.flush();
    ::umask(mask);
    ASSERT_TRUE(result.ok) << "errno " << result.error;
    // Each const char* of the list is copied into a std::string for at().
    for (const std::string folder : {"home", "home/.config"}) {
        struct stat info = {};
        ASSERT_EQ(::stat(at(folder).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    }
    EXPECT_EQ(readFile(path), "[F]\nk=1\n");
}

// A folder that already exists keeps its 0755 mode; only folders the flush creates are restricted
// to 0700.
TEST_F(ProfileDisk, FoldersThatAreThereKeepTheirMode) {
    fs::create_directory(at("config"));
    ASSERT_EQ(::chmod(at("config").c_str(), 0755), 0);
    ProfileFile file = ProfileFile::load(at("config/kvizor.ini"));
    ASSERT_TRUE(file.writeString("F", "k", "1"));
    ASSERT_TRUE(file.flush().ok);
    struct stat info = {};
    ASSERT_EQ(::stat(at("config").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0755u);
}

// Links at the edges: a link never makes folders where it leads, a link to a
// folder is refused, a long name of the target still takes a temporary name
// beside it, and a chain is followed as far as the system follows one.
struct LinkEdgeCase {
    std::string name;
    // The first pair is always the program's path.
    std::vector<std::pair<std::string, std::string>> links; // as in LinkCase
    // Made before the links, so a folder's presence or absence decides the outcome.
    std::vector<std::string> folders;                       // made beforehand
    // When set, this file exists beforehand and must hold the new text afterwards.
    std::optional<std::string> target;                      // the file written, if any
    // The expected errno when target is nullopt; the success rows carry 0, which is not checked.
    int error;                                              // else the failure
};

// Combines ProfileDisk's scratch directory with LinkEdgeCase rows.
class LinkEdges : public ProfileDisk, public ::testing::WithParamInterface<LinkEdgeCase> {};

TEST_P(LinkEdges, WriteTheTargetOrNothing) {
    const LinkEdgeCase &row = GetParam();
    for (const std::string &folder : row.folders) {
        fs::create_directories(at(folder));
    }
    // The same "<dir>" substitution as in ProfileLinks.
    for (auto [link, pointsTo] : row.links) {
        if (pointsTo.starts_with("<dir>/")) {
            pointsTo.replace(0, 5, m_dir.string());
        }
        fs::create_directories(fs::path(at(link)).parent_path());
        fs::create_symlink(pointsTo, at(link));
    }
    if (row.target) {
        writeFile(at(*row.target), "[F]\nk=1\n");
    }
    std::vector<std::string> before;
    // recursive_directory_iterator does not follow links to folders unless asked, so each entry is
    // listed once.
    for (const auto &entry : fs::recursive_directory_iterator(m_dir)) {
        before.push_back(entry.path().string());
    }

    const std::string path = at(row.links.front().first);
    ProfileFile file = ProfileFile::load(path);
    ASSERT_TRUE(file.writeString("F", "k", "2"));
    const FlushResult result = file.flush();

    std::vector<std::string> after;
    for (const auto &entry : fs::recursive_directory_iterator(m_dir)) {
        after.push_back(entry.path().string());
    }
    // The iteration order is unspecified, so both lists are sorted before they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // On success and on failure alike, the set of paths must not change: no folder made, no
    // temporary file left.
    EXPECT_EQ(after, before) << "a file or folder was made or left behind";
    if (row.target) {
        ASSERT_TRUE(result.ok) << "errno " << result.error;
        EXPECT_EQ(readFile(at(*row.target)), "[F]\nk=2\n");
        // The program's path stays a link; the write went to the link's target.
        EXPECT_TRUE(fs::is_symlink(path));
    } else {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error, row.error);
    }
}

// A chain of `count` links to "real.ini", each a link to the next: kvizor.ini,
// link2, ... link<count>.
std::vector<std::pair<std::string, std::string>> chain(int count) {
    // chain(3) gives kvizor.ini → link2, link2 → link3, link3 → real.ini.
    std::vector<std::pair<std::string, std::string>> links;
    for (int i = 1; i <= count; ++i) {
        const std::string name = i == 1 ? "kvizor.ini" : "link" + std::to_string(i);
        links.emplace_back(name, i == count ? "real.ini" : "link" + std::to_string(i + 1));
    }
    return links;
}

// A 250-byte file name; the rows below go up to 255 bytes.
const std::string kLongName(250, 'n');

// A link text ending in "/" names a folder, so it fails with EISDIR whether or not that folder
// exists, and nothing is made. The Cyrillic name is 246 + 2 + 2 + 4 = 254 bytes, since я and з
// take two bytes each in UTF-8. chain(40) must be followed to real.ini, while chain(41) fails with
// ELOOP.
INSTANTIATE_TEST_SUITE_P(
    Profile, LinkEdges,
    ::testing::Values(
        LinkEdgeCase{"a dangling link into folders that are not there makes none",
                     {{"config/kvizor.ini", "<dir>/drive/dotfiles/kvizor.ini"}},
                     {"config"},
                     std::nullopt,
                     ENOENT},
        LinkEdgeCase{"a dangling relative link into a missing folder makes none",
                     {{"config/kvizor.ini", "../dotfiles/app/kvizor.ini"}},
                     {"config"},
                     std::nullopt,
                     ENOENT},
        LinkEdgeCase{"a dangling link ending in a separator leaves no folder",
                     {{"config/kvizor.ini", "../dotfiles/"}},
                     {"config"},
                     std::nullopt,
                     EISDIR},
        LinkEdgeCase{"a link to a folder is refused",
                     {{"config/kvizor.ini", "../dotfiles/"}},
                     {"config", "dotfiles"},
                     std::nullopt,
                     EISDIR},
        LinkEdgeCase{"a target of a 250-byte name", {{"kvizor.ini", kLongName}}, {}, kLongName, 0},
        LinkEdgeCase{"a target of a 255-byte name",
                     {{"kvizor.ini", std::string(255, 'n')}},
                     {},
                     std::string(255, 'n'),
                     0},
        LinkEdgeCase{"a target of a long Cyrillic name",
                     {{"kvizor.ini", std::string(246, 'x') + "яз.ini"}},
                     {},
                     std::string(246, 'x') + "яз.ini",
                     0},
        LinkEdgeCase{
            "a chain of 40 links, as many as the system follows", chain(40), {}, "real.ini", 0},
        LinkEdgeCase{"a chain of 41 links is a loop", chain(41), {}, std::nullopt, ELOOP}),
    rowName<LinkEdgeCase>);

} // namespace
} // namespace kvizor
