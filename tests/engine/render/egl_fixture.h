#pragma once

#include <gmock/gmock.h>

#include "engine/render/renderer.h"
#include "runtime/env/environment.h"
#include "tests/support/gl_spy.h"
#include "tests/support/log_capture.h"

/// An environment that has no renderer yet. One that is asked for goes onto a pbuffer of 16 x 16.
class EglTest : public testing::Test {
protected:
    EglTest() { wanted.NeedPBuffer(true); }
    ~EglTest() override { envi.Exit(); }

    static GLint Integer(GLenum name) {
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    }

    LogCapture log;
    GlSpy spy;
    CKaEnvi envi;
    ska_entry_param& wanted = envi.GetEntryParam();
};
