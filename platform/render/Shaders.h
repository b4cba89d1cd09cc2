// GLSL sources of the GL back end, written once for both OpenGL 3.3 core and
// OpenGL ES 3.0: the version line (and ES precision) is chosen at run time.
#pragma once

#include <string>

namespace platform {

enum class ShaderProgram { Lit, Depth, Sprite };
enum class ShaderStage { Vertex, Fragment };

class Shaders {
public:
    static std::string Source(ShaderProgram program, ShaderStage stage, bool gles);
    static const char* Name(ShaderProgram program);
};

}  // namespace platform
