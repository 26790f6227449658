#pragma once

class CKaMesh;

/// True if everything in a freshly read mesh that the engine uses as an index is in range. Chunks come in any order,
/// so this can be told only once all of them are read.
bool HasSoundIndices(const CKaMesh& mesh);
