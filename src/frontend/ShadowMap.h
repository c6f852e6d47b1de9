#pragma once
// The sun's shadow map: a depth picture of the scene seen along the light, over the stretch of the
// scene in front of the camera where shadows can be told apart (further on, the fog takes over).
// Soft edges come from filtered look-ups in the mesh shader.
#include "frontend/CameraView.h"
#include "frontend/Gl.h"
#include "frontend/Mat4.h"

namespace frontend {

// Where the shadow map looks from: an orthographic box along the light that covers a ball about
// a point in front of the camera. Pure arithmetic, tested without GL.
struct ShadowFrame {
    Mat4 viewProjection;    // world -> the map's clip space
    engine::Vector3 focus;  // centre of the covered ball
    float radius = 0;

    // The frame for a camera and a light travelling along `lightDirection`; `focusDepth` is how far
    // in front of the camera the ball's centre lies; the centre snaps to whole texels of a map of
    // `size` so shadow edges keep still while the camera glides.
    static ShadowFrame For(const CameraView& view, engine::Vector3 lightDirection, float focusDepth,
                           float radius, int size);
};

// A square depth texture of `size` texels that is sampled as the map is: compared in the sampler,
// filtered (each look-up blends four texels' verdicts), clamped at its edges.
GlTexture MakeShadowDepthTexture(int size);

class ShadowMap {
public:
    explicit ShadowMap(int size);
    // Makes the map the target of a depth-only pass (clears it); false when the driver cannot.
    bool Begin();
    // Back to the framebuffer that was current before Begin.
    void End();
    GLuint texture() const { return depth_.get(); }
    int size() const { return size_; }
    bool usable() const { return usable_; }

private:
    int size_;
    bool usable_ = false;
    GLint previous_ = 0;
    GlTexture depth_;
    GlFramebuffer framebuffer_;
};

}  // namespace frontend
