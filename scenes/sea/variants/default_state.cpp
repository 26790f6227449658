#include "engine/render/renderer.h"

// libtarn_sea gives no mipmap hint.
int CKaGLRender::InitEffect() {
    InitDefaultTexture();
    return 0;
}
