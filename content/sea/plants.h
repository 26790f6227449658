#pragma once

#include "content/kit/picture.h"
#include "content/sea/studio/model.h"

namespace sea {

enum ePlant { kKelp, kYoungKelp, kSeaFan, kStaghorn, kSoftCoral, kSeagrass, kAnemone, kSeaWhip };

struct Plant {
    ePlant kind;
    Vec3 root;
    float height;  // negative for one that hangs
};

/// One picture of every kind.
Picture PaintPlants();

/// A card for each plant, the farthest from the camera first, as they must be blended.
Model PlantCards(std::vector<Plant> plants);

}  // namespace sea
