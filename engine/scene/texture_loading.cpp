/*
 * Turns an image file into a registered texture and returns its ID, or the ID of the texture
 * already registered under the same path from the root.
 */
#include "engine/render/texture_factory.h"
#include "engine/scene/resource_manager.h"
#include "runtime/base/log.h"
#include "runtime/env/environment.h"

int CKaResMng::LoadTexture(const char* file, int flags, const char* folder) {
    const FoundFile found = FindFile(file, csImgExt, folder);
    if (!found) {
        KaLog(kLogFatal, "KE_RM:Image is missing.");
        return kImageMissing;
    }

    const std::string name = found.PathFromRoot();
    // The flags are not compared, so a repeated load with other flags gets the texture as first
    // made.
    if (const CKaTexture* known = FindTexture(name.c_str(), 0)) {
        KaLog(kLogInfo, "KE_RM:Image already loaded.");
        return known->GetID();
    }

    Ref<CKaImage> image;
    if (LoadImage(&image, found.path.c_str()) < 0) return 0;
    return m_textures.Add(MakeTexture(*m_envi, *image, flags), name.c_str());
}
