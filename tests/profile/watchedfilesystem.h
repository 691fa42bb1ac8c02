// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "profile/filesystem.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kvizor {

// The system's file system with every call that the settings file makes
// written down, in order, and with a replace() that may be told to fail.
class WatchedFileSystem final : public FileSystem {
public:
    explicit WatchedFileSystem(FileSystem &system = systemFileSystem())
        : m_system(system) {}

    // Each call: its name and its first name argument, as passed.
    struct Call {
        std::string what;
        std::string name;
        bool operator==(const Call &) const = default;
        friend void PrintTo(const Call &call, std::ostream *out) {
            *out << call.what << "(" << call.name << ")";
        }
    };
    std::vector<Call> calls;

    // Decides each replace() before the system does: a nonzero error fails
    // it with that error, 0 lets the system replace.
    std::function<int()> replaceFailure = [] {
        return 0;
    };
    // The error that mayBeHeldByAnother() takes for a file held by another.
    int heldError = -1;
    // Runs at each pause() instead of waiting.
    std::function<void(std::chrono::milliseconds)> onPause = [](std::chrono::milliseconds) {
    };

    // The names that calls of `what` were given.
    std::vector<std::string> namesOf(const std::string &what) const {
        std::vector<std::string> found;
        for (const Call &call : calls) {
            if (call.what == what) {
                found.push_back(call.name);
            }
        }
        return found;
    }

    int readFile(const std::string &path, std::size_t limit, std::string &content) override {
        calls.push_back({"readFile", path});
        return m_system.readFile(path, limit, content);
    }
    int finalTarget(const std::string &path, std::string &target, bool &throughLink) override {
        calls.push_back({"finalTarget", path});
        return m_system.finalTarget(path, target, throughLink);
    }
    int makeFolders(const std::string &folder) override {
        calls.push_back({"makeFolders", folder});
        return m_system.makeFolders(folder);
    }
    int mayReplace(const std::string &path) override {
        calls.push_back({"mayReplace", path});
        return m_system.mayReplace(path);
    }
    int createBeside(const std::string &target, std::unique_ptr<NewFile> &file) override {
        calls.push_back({"createBeside", target});
        std::unique_ptr<NewFile> made;
        const int error = m_system.createBeside(target, made);
        if (error == 0) {
            file = std::make_unique<WatchedNewFile>(std::move(made), calls);
        }
        return error;
    }
    int replace(const std::string &from, const std::string &to) override {
        calls.push_back({"replace", from});
        if (const int error = replaceFailure(); error != 0) {
            return error;
        }
        return m_system.replace(from, to);
    }
    bool mayBeHeldByAnother(int error) const override {
        return error == heldError || m_system.mayBeHeldByAnother(error);
    }
    void pause(std::chrono::milliseconds duration) override {
        calls.push_back({"pause", std::to_string(duration.count())});
        onPause(duration);
    }
    void remove(const std::string &path) override {
        calls.push_back({"remove", path});
        m_system.remove(path);
    }
    void syncFolder(const std::string &folder) override {
        calls.push_back({"syncFolder", folder});
        m_system.syncFolder(folder);
    }

private:
    class WatchedNewFile final : public NewFile {
    public:
        WatchedNewFile(std::unique_ptr<NewFile> file, std::vector<Call> &calls)
            : m_file(std::move(file))
            , m_calls(calls) {}

        const std::string &name() const override { return m_file->name(); }
        int write(std::string_view bytes) override {
            m_calls.push_back({"write", name()});
            return m_file->write(bytes);
        }
        int sync() override {
            m_calls.push_back({"sync", name()});
            return m_file->sync();
        }
        int close() override {
            m_calls.push_back({"close", name()});
            return m_file->close();
        }

    private:
        std::unique_ptr<NewFile> m_file;
        std::vector<Call> &m_calls;
    };

    FileSystem &m_system;
};

} // namespace kvizor
