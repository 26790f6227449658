/*
 * Turns an image file into a texture id: it finds the file, reuses a texture already registered
 * under its name, and otherwise reads, decodes, uploads and registers it. A missing, unreadable or
 * undecodable file gives 0.
 */
#include "engine/render/texture_factory.h"
#include "engine/scene/resource_manager.h"
#include "runtime/base/log.h"
#include "runtime/env/environment.h"
#include "scenes/sea/variants/image_loader.h"

int CKaResMng::LoadTexture(const char* file, int flags, const char* folder) {
    const FoundFile found = FindFile(file, csImgExt, folder);
    if (!found) return 0;

    const std::string name = found.PathFromRoot();
    // Comes before the read, so a repeated load decodes nothing; `flags` play no part in a match.
    if (const CKaTexture* known = FindTexture(name.c_str(), 0)) return known->GetID();

    const FileData data = found.Read();
    KaLog(kLogInfo, "KE_RM:Will Load Txu: %s", found.path.c_str());
    if (!data.bytes) {
        KaLog(kLogFatal, "KE_RM:Image is missing.");
        return 0;
    }

    CKaImage image;
    const int type = CKaImageLoader::ProbeImageType(data.bytes.get(), data.size);
    if (image.Decode(data.bytes.get(), data.size, type) < 0) {
        KaLog(kLogFatal, "KE_RM:Image Decode Error.");
        return 0;
    }

    const int id = m_textures.Add(MakeTexture(*m_envi, image, flags), name.c_str());
    if (id) KaLog(kLogWarning, "KE_RM:Image Load OK.");
    return id;
}
