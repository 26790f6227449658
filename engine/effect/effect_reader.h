#pragma once

class CKaGLRender;

/// Registers the effects that a CCF text describes, and logs what is wrong with the rest. `name` is for the log.
void ReadEffects(const void* text, unsigned length, const char* name, CKaGLRender& renderer);
