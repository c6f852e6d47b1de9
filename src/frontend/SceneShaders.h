#pragma once
// The GLSL of the scene: the sky, the meshes (hemisphere light, sun with soft shadow, highlights,
// bark grain, fog into the sky) and the depth-only pass of the shadow map. Bodies only: the
// version line comes from CompileProgram.
namespace frontend::shaders {

extern const char* const MESH_VS;
extern const char* const MESH_FS;
extern const char* const SHADOW_VS;
extern const char* const SHADOW_FS;
extern const char* const SKY_VS;
extern const char* const SKY_FS;

}  // namespace frontend::shaders
