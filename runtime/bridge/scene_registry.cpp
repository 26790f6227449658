/*
 * Keeps scenes by name in a fixed table. An empty name marks a free slot, so one search serves
 * both to look a scene up and to find room for a new one, and the slots fill from the front.
 */
#include "runtime/bridge/scene_registry.h"

#include <cstring>

sSceneRegPack* GlobalGetSceneRegPack() {
    // Zeroed before any initialiser runs, so scenes may register in any order.
    static sSceneRegPack slots[kSceneSlots];
    return slots;
}

int sSceneRegPack::Add(const char* name, const char* config, SceneFactory factory) {
    const size_t length = name ? std::strlen(name) : 0;
    // The terminator needs a place too, so 31 characters fit and 32 do not. A slot with an empty
    // name would still count as free.
    if (length == 0 || length >= sizeof(sSceneRegPack::name)) return kSceneNameInvalid;

    sSceneRegPack* slot = Find("");
    if (!slot) return kSceneRegistryFull;
    std::memcpy(slot->name, name, length + 1);
    slot->config = config;
    slot->factory = factory;
    return static_cast<int>(slot - GlobalGetSceneRegPack());
}

sSceneRegPack* sSceneRegPack::Find(const char* name) {
    if (!name) return nullptr;
    sSceneRegPack* slots = GlobalGetSceneRegPack();
    for (int i = 0; i < kSceneSlots; ++i) {
        if (std::strcmp(slots[i].name, name) == 0) return &slots[i];
    }
    return nullptr;
}

sSceneRegPack* sSceneRegPack::GetAny() {
    sSceneRegPack* first = GlobalGetSceneRegPack();
    return first->factory ? first : nullptr;
}

int GlobalRegisterSceneByName(const char* name, const char* config, SceneFactory factory) {
    // A null name finds nothing here and is then refused by `Add` as invalid.
    return sSceneRegPack::Find(name) ? kSceneNameTaken : sSceneRegPack::Add(name, config, factory);
}

const char* GlobalGetSceneConfig(const char* name) {
    const sSceneRegPack* slot = sSceneRegPack::Find(name);
    return slot ? slot->config : nullptr;
}
