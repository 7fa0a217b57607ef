#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "AudioOutput.h"

class DeferredAudioOutput;

// The sound module (holdem_sound, the Qt Multimedia output) is loaded from a
// fixed place, never from a path that comes from outside: next to the
// executable, or in ../lib/holdem from it (an installed tree), and last in the
// build tree the app was built in (which is where the tests find it).
struct SoundModuleLoad {
    std::unique_ptr<AudioOutput> output; // null when it could not be loaded
    QString file;                        // the module that was loaded
    QString error;                       // why not, when not
};

// The folders searched, in order.
QStringList SoundModuleFolders();
// The first folder holding the module wins; a module that is there but does
// not load (or is not the sound module) is an error, not a reason to look
// further. The library stays loaded for the rest of the process: the sources
// made from the output run its code.
SoundModuleLoad LoadSoundModule(const QStringList &folders = SoundModuleFolders());
// Loads the module and provides its output to `audio`; when it cannot, says
// why in one warning of the sound category and provides none, so the effects
// stay silent. True when loaded.
bool ProvideSoundModule(DeferredAudioOutput &audio, const QStringList &folders = SoundModuleFolders());
