#pragma once

class CSceneBase;
struct ska_entry_param;

/// Creates a scene with `new (std::nothrow)`, and may state its wishes for the frame buffer in `parameters`.
using SceneFactory = CSceneBase* (*)(ska_entry_param& parameters);

constexpr int kSceneSlots = 16;

enum eSceneRegistration { kSceneNameTaken = -1, kSceneNameInvalid = -2, kSceneRegistryFull = kSceneSlots };

/// One slot of the registry. Static initialisers fill the registry; after that it is only read.
struct sSceneRegPack {
    char name[32];       ///< Empty in a free slot.
    const char* config;  ///< Borrowed for the life of the process; may be null.
    SceneFactory factory;

    /// Fills the first free slot and returns its index, kSceneNameInvalid or kSceneRegistryFull.
    static int Add(const char* name, const char* config, SceneFactory factory);
    /// The first slot of that name, or null. The empty name finds a free slot.
    static sSceneRegPack* Find(const char* name);
    /// Slot 0 when it has a factory, else null.
    static sSceneRegPack* GetAny();
};

/// The `kSceneSlots` slots.
sSceneRegPack* GlobalGetSceneRegPack();

/// Returns the slot's index or an `eSceneRegistration`. A name has 1 to 31 characters.
int GlobalRegisterSceneByName(const char* name, const char* config, SceneFactory factory);

/// The configuration text that a scene was registered with, or null.
const char* GlobalGetSceneConfig(const char* name);
