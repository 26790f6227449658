#pragma once

#include "content/writers/mesh_writer.h"

/// The sphere of radius 1 that shows a panorama to a camera inside it.
MeshDesc MakeSphere();
