// Generates the sea wallpaper's resource pack.

#include "content/kit/pack_tool.h"
#include "content/sea/chest.h"
#include "content/sea/reef.h"
#include "content/sea/sand.h"
#include "content/sea/swimmers.h"
#include "content/sea/water.h"
#include "content/sea/wood.h"
#include "content/sea/wreck.h"

namespace sea {
namespace {

/// The still things shade each other, so all are modelled before any is lit.
void AddScenery(PackWriter& pack) {
    const Wreck wreck;
    const Chest chest;
    const Reef reef(wreck.Growth());

    Model shadowCasters = wreck.Timber();
    shadowCasters.Add(chest.Whole());
    shadowCasters.Add(reef.ShadowCasters());
    const Lighting lighting(shadowCasters);

    const MaterialDesc wood = AddWood(pack);
    chest.AddTo(pack, wood, lighting);

    MeshDesc boat = EmptyMesh();
    wreck.AddTimberTo(boat, wood, lighting);
    AddShoal(pack, boat);
    AddMesh(pack, "boat", boat);

    // The sand follows the rocks, so that the depth test spares its pixels behind them, and the plants follow the sand.
    MeshDesc floor = EmptyMesh();
    reef.AddTo(pack, floor, lighting);
    AddSand(pack, floor, lighting);
    reef.AddPlantsTo(pack, floor);
    wreck.AddClothTo(pack, floor, lighting);
    AddMesh(pack, "floor", floor);
}

void AddContent(PackWriter& pack) {
    AddEffects(pack);
    AddWater(pack);
    AddScenery(pack);
    AddFish(pack);
    AddRay(pack);
    AddSilhouettes(pack);
}

}  // namespace
}  // namespace sea

int main(int argc, char** argv) { return kit::RunPackTool(argc, argv, sea::AddContent); }
