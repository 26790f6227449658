#pragma once

#include "content/writers/zaz_writer.h"
#include "tests/support/engine_fixture.h"

class ResourceTest : public EngineTest {
protected:
    /// Puts a picture of one red pixel into the pack.
    void AddPicture(const std::string& path) { AddFile(path, ZazWriter().AddRaw({0xF800}, 1, 1, kZazRaw565).Finish()); }

    /// What has been logged since the last call.
    std::string NewLog() {
        const std::string all = m_log.Text();
        return all.substr(std::exchange(m_logSeen, all.size()));
    }

    /// A parameter of a texture, as GL has it.
    GLint ParameterOf(const CKaTexture* texture, GLenum parameter) {
        GLint value = 0;
        Renderer().BindTexture2D(0, GLNameOf(texture));
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        return value;
    }

private:
    size_t m_logSeen = 0;
};
