/*
 * Lends the process a temporary run-time folder through its environment. `m_dir` stays null when
 * the variable was not set here, which tells the destructor to leave it alone.
 */
#include "runtimedir.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

CPrivateRuntimeDir::CPrivateRuntimeDir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    auto dir =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/triq-runtime-XXXXXX"));
    if (!dir->isValid())
        return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir->path()));
    m_dir = std::move(dir);
}

CPrivateRuntimeDir::~CPrivateRuntimeDir() {
    if (m_dir)
        qunsetenv("XDG_RUNTIME_DIR");
}
