// Makes res.bin, the resource pack of the HDR wallpaper.

#include "content/hdr/panoramas.h"
#include "content/hdr/sphere.h"
#include "content/kit/pack_tool.h"

namespace {

void AddPhoto(PackWriter& pack, const char* name, const kit::Picture& panorama) {
    kit::ZazOptions options;
    options.quality = 93;
    options.wrapS = kZazRepeat;  // so that filtering closes the seam
    options.wrapT = kZazClamp;
    options.mipmaps = false;  // on a phone's screen the picture is magnified
    pack.AddFile(name, kit::ToZaz(panorama, options), kPackStored);
}

void AddContent(PackWriter& pack) {
    pack.AddFile("bl._mf", WriteMesh(MakeSphere()), kPackLzma);
    AddPhoto(pack, "00.zaz", PaintLake());
    AddPhoto(pack, "01.zaz", PaintDunes());
    AddPhoto(pack, "02.zaz", PaintNight());
}

}  // namespace

int main(int argc, char** argv) { return kit::RunPackTool(argc, argv, AddContent); }
