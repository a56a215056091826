#include "printsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace {

struct LoadedModule {
    const CPrintModule* module = nullptr;
    QString error;
};

// Beside the program (the build folder, a portable copy), then the library folder of the
// installation, as the build placed it relative to the program's folder.
QStringList ModuleCandidates() {
    const QString name = QStringLiteral(TRIQ_PRINT_MODULE_FILE);
    const QDir here(QCoreApplication::applicationDirPath());
    return {here.filePath(name),
            QDir::cleanPath(here.filePath(QStringLiteral(TRIQ_PRINT_MODULE_DIR "/") + name))};
}

LoadedModule Load() {
    LoadedModule loaded;
    const QStringList candidates = ModuleCandidates();
    for (const QString& path : candidates) {
        if (!QFileInfo(path).isFile())
            continue;
        // Never unloaded: printers and pictures it made may live until the program ends.
        QLibrary library(path);
        if (!library.load()) {
            loaded.error = library.errorString();
            return loaded;
        }
        const auto entry = reinterpret_cast<PrintModuleEntry>(library.resolve(PRINT_MODULE_ENTRY));
        loaded.module = entry ? entry(CPrintModule::INTERFACE) : nullptr;
        if (!loaded.module)
            loaded.error =
                QStringLiteral("打印模块与本程序的版本不符：") + QDir::toNativeSeparators(path);
        return loaded;
    }
    loaded.error = QStringLiteral("找不到打印模块：") + QDir::toNativeSeparators(candidates.back());
    return loaded;
}

} // namespace

const CPrintModule* PrintModule(QString* error) {
    static const LoadedModule loaded = Load();
    if (!loaded.module && error)
        *error = loaded.error;
    return loaded.module;
}
