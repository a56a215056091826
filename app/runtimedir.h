// A run-time folder of the program's own for the commands that write one file and end. Qt
// looks into the run-time folder while it starts; when XDG_RUNTIME_DIR is not set (a
// thumbnailer's sandbox, cron, ssh) it makes /tmp/runtime-USER and leaves it there. Those
// commands get a private folder instead, removed when they end.
#pragma once

#include <QTemporaryDir>

#include <memory>

class CPrivateRuntimeDir {
public:
    // When XDG_RUNTIME_DIR is not set, makes a private folder in the temporary folder (mode
    // 0700) and sets XDG_RUNTIME_DIR to it; otherwise does nothing. Before the application
    // object exists.
    CPrivateRuntimeDir();
    // Removes the folder and what is in it. After the application object has gone.
    ~CPrivateRuntimeDir();

    CPrivateRuntimeDir(const CPrivateRuntimeDir&) = delete;
    CPrivateRuntimeDir& operator=(const CPrivateRuntimeDir&) = delete;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};
