/*
 * Sets up the default texture and the mipmap hint, then returns 0.
 */
#include "engine/render/renderer.h"

int CKaGLRender::InitEffect() {
    InitDefaultTexture();
    glHint(GL_GENERATE_MIPMAP_HINT, GL_NICEST);
    return 0;
}
