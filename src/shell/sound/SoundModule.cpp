/*
 * Finds the sound module on disk, loads it as a Qt plugin and hands its output to the deferred
 * audio output. SoundModuleFolders gives the places, moduleIn tests one of them, LoadSoundModule
 * turns the first hit into an output or an error text, and ProvideSoundModule logs the result and
 * passes it on.
 */
#include "SoundModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

#include "DeferredAudioOutput.h"
#include "SoundLog.h"
#include "SoundModuleInterface.h"

namespace {

constexpr auto kModuleName = "holdem_sound";

// The file name of the module in `folder`, with the platform's prefix and
// suffix, or empty when there is none.
QString moduleIn(const QString &folder)
{
    const QDir dir(folder);
    for (const QString &name : {QStringLiteral("lib%1.so").arg(QLatin1String(kModuleName)),
                                QStringLiteral("%1.dll").arg(QLatin1String(kModuleName)),
                                QStringLiteral("lib%1.dylib").arg(QLatin1String(kModuleName))}) {
        const QFileInfo file(dir.filePath(name));
        // All three names are tried on every platform, and isLibrary then accepts only suffixes
        // valid on the running one, so a stray holdem_sound.dll is passed over on Linux.
        if (file.isFile() && QLibrary::isLibrary(file.fileName()))
            return file.absoluteFilePath();
    }
    return {};
}

} // namespace

QStringList SoundModuleFolders()
{
    QStringList folders;
    // applicationDirPath needs an application object; without one, only the build folder remains,
    // if it was compiled in.
    if (QCoreApplication::instance()) {
        const QString exe = QCoreApplication::applicationDirPath();
        folders << exe << QDir(exe).filePath(QStringLiteral("../lib/holdem"));
    }
#ifdef HOLDEM_SOUND_MODULE_BUILD_DIR
    folders << QStringLiteral(HOLDEM_SOUND_MODULE_BUILD_DIR);
#endif
    folders.removeDuplicates();
    return folders;
}

SoundModuleLoad LoadSoundModule(const QStringList &folders)
{
    SoundModuleLoad result;
    for (const QString &folder : folders) {
        result.file = moduleIn(folder);
        if (!result.file.isEmpty())
            break;
    }
    if (result.file.isEmpty()) {
        result.error = QStringLiteral("no sound module (%1) in %2")
                           .arg(QLatin1String(kModuleName), folders.join(QStringLiteral(", ")));
        return result;
    }
    // Destroying this local loader does not unload the library, so the output created below can
    // still run its code after the return.
    QPluginLoader loader(result.file);
    QObject *instance = loader.instance();
    if (!instance) {
        result.error = QStringLiteral("the sound module %1 does not load: %2").arg(result.file, loader.errorString());
        return result;
    }
    // Succeeds only when the plugin declares the interface under the same IID; another Qt plugin
    // with this file name ends in the error below.
    auto *module = qobject_cast<SoundModuleInterface *>(instance);
    if (!module) {
        result.error = QStringLiteral("%1 is not the sound module").arg(result.file);
        return result;
    }
    result.output = module->createOutput();
    if (!result.output)
        result.error = QStringLiteral("the sound module %1 gave no output").arg(result.file);
    return result;
}

bool ProvideSoundModule(DeferredAudioOutput &audio, const QStringList &folders)
{
    SoundModuleLoad load = LoadSoundModule(folders);
    if (!load.output) {
        qCWarning(lcSound).noquote() << load.error;
        audio.provide(nullptr, load.error);
        return false;
    }
    qCInfo(lcSound).noquote() << "sound module:" << load.file;
    audio.provide(std::move(load.output));
    return true;
}
