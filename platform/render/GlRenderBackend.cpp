/*
 * Draws a RenderFrame with OpenGL and keeps the GL objects it needs between frames in Impl.
 * Execute streams the frame's instances and loose vertices into two shared buffers, runs the
 * camera passes in their given order, stretches the smaller scene to the screen if there is one,
 * and lays the UI on top. Inside a pass the shadow map is drawn first, then the opaque,
 * transparent and dynamic batches. Meshes and textures are uploaded when a draw first asks for
 * them and again when their version changes. The GL context must be current for all of this,
 * destruction included.
 */
#include "platform/render/GlRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/render/Shaders.h"
#include "platform/render/Texture.h"

namespace platform {

namespace {

// Gives a shader that the caller must delete, or 0 with the compiler's log appended to error. GL
// cuts the log to the buffer's size and ends it with a null, so a long log loses its tail.
GLuint CompileStage(GLenum type, const std::string& src, std::string* error) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error += log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Compiles both stages before testing either, so one call reports the faults of the vertex and the
// fragment shader together. On failure it deletes what it made and gives 0; otherwise the caller
// owns the program.
GLuint BuildProgram(ShaderProgram which, bool gles, std::string* error) {
    std::string err;
    GLuint vs = CompileStage(GL_VERTEX_SHADER, Shaders::Source(which, ShaderStage::Vertex, gles), &err);
    GLuint fs = CompileStage(GL_FRAGMENT_SHADER, Shaders::Source(which, ShaderStage::Fragment, gles), &err);
    if (!vs || !fs) {
        if (error) *error += std::string(Shaders::Name(which)) + (gles ? " (GLES)" : " (GL)") + ": " + err;
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader just marks it: GL frees it when the program is deleted, so the
    // two names need not be kept.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error += std::string(Shaders::Name(which)) + " link: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// The smallest shadow map of a scene drawn smaller.
constexpr int MIN_SCALED_SHADOW_MAP = 256;

}  // namespace

// Owns the GL names. A name of 0 means "not made yet", which the methods below test to create
// objects on first use.
struct GlRenderBackend::Impl {
    struct Program {
        GLuint id = 0;
        std::unordered_map<std::string, GLint> locations;
        // Looks a uniform up once and remembers the answer, including the -1 GL gives for a
        // uniform the linker dropped; the glUniform calls ignore -1. The cache belongs to this id,
        // so a program put in its place would need an empty one.
        GLint At(const char* name) {
            auto it = locations.find(name);
            if (it != locations.end()) return it->second;
            GLint l = glGetUniformLocation(id, name);
            locations.emplace(name, l);
            return l;
        }
    };

    // The weak pointer lets the game free a mesh while its GL copy exists. The three names are
    // made together, so a non-zero vao stands for all of them.
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        uint32_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
    };

    // Width, height and version tell what GL holds now, not what the Texture asks for; TextureFor
    // compares the two to decide whether to upload.
    struct GpuTexture {
        GLuint id = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        GLuint fbo = 0, depth = 0;   // render targets
        // A render target that holds only `clear_held`, from a pass that drew nothing.
        bool holds_clear = false;
        Color clear_held;
    };

    bool gles = false;
    Program lit, depth, sprite;
    GLuint instance_vbo = 0;
    // Bytes allocated in the buffer, not instances; Stream reads and raises it.
    size_t instance_capacity = 0;
    GLuint dynamic_vao = 0, dynamic_vbo = 0;
    size_t dynamic_capacity = 0;
    GLuint shadow_fbo = 0, shadow_tex = 0;
    int shadow_size = 0;
    // The key is a bare address, which a new mesh may get after an old one is freed. MeshFor
    // therefore also compares GpuMesh::source before it reuses an entry.
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<std::string, GpuTexture> textures;
    int draw_calls = 0;
    int last_width = 0, last_height = 0;
    // The screen's camera passes drawn smaller, then stretched to the screen.
    float scene_scale = 1.0f;
    GLuint scene_fbo = 0, scene_color = 0, scene_depth = 0;
    int scene_width = 0, scene_height = 0;
#ifndef __EMSCRIPTEN__
    // Fences of the last frames handed to the driver (FramesInFlight).
    static constexpr int FRAMES_IN_FLIGHT = 2;
    GLsync in_flight[FRAMES_IN_FLIGHT] = {};
    // The slot holding the oldest fence, which is waited on and then refilled.
    int next_fence = 0;
#endif

    // Runs as well when Create gives up after a shader failure. The buffers and the vertex array
    // are still 0 then, and GL ignores 0 in its delete calls.
    ~Impl() {
#ifndef __EMSCRIPTEN__
        for (GLsync& f : in_flight)
            if (f) glDeleteSync(f);
#endif
        for (auto& [k, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [k, t] : textures) {
            glDeleteTextures(1, &t.id);
            if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
            if (t.depth) glDeleteRenderbuffers(1, &t.depth);
        }
        glDeleteBuffers(1, &instance_vbo);
        glDeleteBuffers(1, &dynamic_vbo);
        glDeleteVertexArrays(1, &dynamic_vao);
        if (shadow_fbo) glDeleteFramebuffers(1, &shadow_fbo);
        if (shadow_tex) glDeleteTextures(1, &shadow_tex);
        DeleteSceneTarget();
        for (Program* p : {&lit, &depth, &sprite})
            if (p->id) glDeleteProgram(p->id);
    }

    // Gives the mesh's GL copy, uploading it when it is new, when its version moved, or when the
    // address now belongs to another mesh: the old weak pointer is then expired and locks to null,
    // which differs from mesh. An upload into an existing entry keeps its GL names and replaces
    // the contents.
    GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh) {
        GpuMesh& g = meshes[mesh.get()];
        auto held = g.source.lock();
        if (g.vao && held == mesh && g.version == mesh->version) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.source = mesh;
        g.version = mesh->version;
        const size_t n = mesh->positions.size();
        // Eight floats for each vertex: position, normal, uv. That makes the 32-byte stride below,
        // with the normal at byte 12 and the uv at byte 24. A mesh with fewer normals or uvs than
        // positions gets an upward normal and a default uv for the rest.
        std::vector<float> data(n * 8);
        for (size_t i = 0; i < n; ++i) {
            Vec3 p = mesh->positions[i];
            Vec3 nn = i < mesh->normals.size() ? mesh->normals[i] : Vec3::Up();
            Vec2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vec2{};
            float* d = &data[i * 8];
            d[0] = p.x; d[1] = p.y; d[2] = p.z;
            d[3] = nn.x; d[4] = nn.y; d[5] = nn.z;
            d[6] = uv.x; d[7] = uv.y;
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
        // The element buffer binding is stored in the vertex array, so it must be made while g.vao
        // is bound; DrawBatch relies on it and binds no index buffer itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                     GL_STATIC_DRAW);
        // Attributes 3 to 9 come from the instance buffer and advance once per instance. They are
        // just switched on here; DrawBatch sets their pointers before each draw, since the offset
        // depends on the batch.
        for (GLuint a = 3; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindVertexArray(0);
        return g;
    }

    // Gives the GL copy of a texture, brought up to date. An unknown name falls back to "white",
    // which must exist, and shares its entry because the key is the found texture's own name. The
    // pointer stays valid while other textures are added, as an unordered_map does not move its
    // elements. May change the 2D texture bound on the active unit, and leaves framebuffer 0 bound
    // after making a render target.
    GpuTexture* TextureFor(const std::string& name) {
        Texture* t = Texture::Find(name);
        if (!t) t = Texture::Find("white");
        GpuTexture& g = textures[t->name];
        if (t->render_target) {
            // A render target has no pixels to upload, so its size alone decides whether the
            // storage is made again; version plays no part.
            if (g.fbo && g.width == t->width && g.height == t->height) return &g;
            if (!g.id) glGenTextures(1, &g.id);
            if (!g.fbo) glGenFramebuffers(1, &g.fbo);
            if (!g.depth) glGenRenderbuffers(1, &g.depth);
            g.width = t->width;
            g.height = t->height;
            // New storage has undefined contents, so Pass must not skip the next clear.
            g.holds_clear = false;
            glBindTexture(GL_TEXTURE_2D, g.id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, g.width, g.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, g.width, g.height);
            glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.id, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("GL: render target " + t->name + " incomplete");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return &g;
        }
        if (g.id && g.version == t->version) return &g;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A new entry has size 0 by 0 and so takes the first branch, which allocates storage. With
        // an unchanged size the pixels are replaced in the storage already there.
        if (g.width != t->width || g.height != t->height)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, t->pixels.data());
        g.width = t->width;
        g.height = t->height;
        g.version = t->version;
        // Filter and wrap are read during an upload, so changing them on a Texture shows once its
        // version changes too. Render targets are linear and clamped whatever these flags say.
        GLint filter = t->linear_filter ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        return &g;
    }

    // Keeps one shadow map for all passes and reallocates it when the size asked for differs from
    // the last. Passes that alternate between two sizes would reallocate on each change.
    void EnsureShadowMap(int size) {
        if (shadow_fbo && shadow_size == size) return;
        if (!shadow_tex) glGenTextures(1, &shadow_tex);
        if (!shadow_fbo) glGenFramebuffers(1, &shadow_fbo);
        shadow_size = size;
        glBindTexture(GL_TEXTURE_2D, shadow_tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // OpenGL ES 3.0 treats a depth texture without a compare mode as incomplete unless its
        // filters are nearest.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_tex, 0);
        // The framebuffer has no colour attachment, so it must be told to draw and read none;
        // desktop GL 3.3 would otherwise call it incomplete. The setting is stored in the
        // framebuffer and is needed once.
        GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) Log::Error("GL: shadow map incomplete");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Streams data into a buffer that grows (to twice the need) only when too small.
    static void Stream(GLuint vbo, size_t& capacity, const void* data, size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // With 300 bytes needed and nothing allocated, 600 are reserved; a later frame of 500
        // fits, and one of 700 raises it to 1400. The old contents need no copy, because each
        // frame writes from offset 0.
        if (bytes > capacity) {
            capacity = bytes * 2;
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
        }
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // Waits until the frame FRAMES_IN_FLIGHT back is drawn. Without a wait
    // a software rasteriser with worker threads (Mesa's llvmpipe) takes
    // frames faster than it draws them, offscreen where no swap holds the
    // loop back, and the frames it queues hold memory without end. The
    // browser paces its own frames (and WebGL waits no longer than 0).
    void FrameSubmitted() {
#ifndef __EMSCRIPTEN__
        // With two slots, frame 0 fills slot 0 and frame 1 slot 1; frame 2 finds frame 0's fence
        // in slot 0, waits on it and puts its own there. So at most two frames are pending after
        // the wait succeeds.
        GLsync& oldest = in_flight[next_fence];
        if (oldest) {
            // The flush bit makes sure the fence itself reaches the driver. The wait ends after
            // one second (the time is in nanoseconds) and the frame goes on either way.
            glClientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            glDeleteSync(oldest);
        }
        oldest = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        next_fence = (next_fence + 1) % FRAMES_IN_FLIGHT;
#endif
    }

    // Must run before the passes: batches hold offsets into these two buffers, and the UI's
    // vertices lie in the same one as the passes' dynamic vertices.
    void UploadInstances(const RenderFrame& f) {
        Stream(instance_vbo, instance_capacity, f.instances.data(), f.instances.size() * sizeof(InstanceData));
        Stream(dynamic_vbo, dynamic_capacity, f.vertices.data(), f.vertices.size() * sizeof(DynamicVertex));
    }

    // Draws one mesh many times. GL 3.3 and ES 3.0 have no draw call that takes a first instance,
    // so the batch's start is put into the attribute offsets instead: with first_instance 10,
    // attribute 3 begins at 10 * sizeof(InstanceData).
    void DrawBatch(const MeshBatch& b) {
        GpuMesh& g = MeshFor(b.mesh);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
        size_t base = static_cast<size_t>(b.first_instance) * sizeof(InstanceData);
        // A matrix attribute takes four slots, one column of 16 bytes in each. InstanceData must
        // therefore begin with its 64-byte matrix.
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                  reinterpret_cast<void*>(base + static_cast<size_t>(c) * 16));
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, uv_st)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), reinterpret_cast<void*>(base + offsetof(InstanceData, material)));
        // first_index counts indices while GL wants bytes, hence the times 4 for 32-bit indices.
        const SubMesh sm = IndicesOf(b);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sm.index_count), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(sm.first_index) * 4), static_cast<GLsizei>(b.instance_count));
        ++draw_calls;
    }

    void DrawDynamic(uint32_t first, uint32_t count) {
        glBindVertexArray(dynamic_vao);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
        ++draw_calls;
    }

    void BindTexture(int unit, const RenderFrame& f, int id) {
        // The unit is made active before TextureFor, because an upload binds the texture on
        // whichever unit is active. The other way round, it would replace the texture of the unit
        // bound before.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        const std::string& name = id >= 0 && id < static_cast<int>(f.textures.size()) ? f.textures[static_cast<size_t>(id)] : "white";
        glBindTexture(GL_TEXTURE_2D, TextureFor(name)->id);
    }

    void DeleteSceneTarget() {
        if (scene_fbo) glDeleteFramebuffers(1, &scene_fbo);
        if (scene_color) glDeleteRenderbuffers(1, &scene_color);
        if (scene_depth) glDeleteRenderbuffers(1, &scene_depth);
        scene_fbo = scene_color = scene_depth = 0;
        scene_width = scene_height = 0;
    }

    // The size the screen's passes draw at this frame; the frame's own size
    // when it is not scaled (or the smaller target cannot be made).
    bool SceneTargetFor(const RenderFrame& f) {
        if (scene_scale >= 1.0f || f.width <= 0 || f.height <= 0) return false;
        // A 1366 by 720 frame at scale 0.5 gives 683 by 360. At least one pixel is kept each way,
        // since a framebuffer attachment of size 0 is incomplete.
        const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(f.width) * scene_scale)));
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(f.height) * scene_scale)));
        if (scene_fbo && w == scene_width && h == scene_height) return true;
        DeleteSceneTarget();
        glGenFramebuffers(1, &scene_fbo);
        glGenRenderbuffers(1, &scene_color);
        glGenRenderbuffers(1, &scene_depth);
        // Renderbuffers are enough here: the scene is copied to the screen by a blit and not
        // sampled by a shader.
        glBindRenderbuffer(GL_RENDERBUFFER, scene_color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, scene_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, scene_fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scene_color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scene_depth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Error("GL: the scaled scene target is incomplete; drawing at the full size");
            DeleteSceneTarget();
            // Back to full size for good, so the failed target is not tried again each frame; a
            // later SetSceneScale may ask for it once more.
            scene_scale = 1.0f;
            return false;
        }
        scene_width = w;
        scene_height = h;
        return true;
    }

    void StretchSceneToScreen(const RenderFrame& f) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Copies colour alone. GL allows linear filtering in a blit for colour but not for depth.
        glBlitFramebuffer(0, 0, scene_width, scene_height, 0, 0, f.width, f.height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Draws one camera's view. The target index, when not negative, must be valid in f.textures.
    // `scaled` tells that screen passes go to the smaller scene target, which SceneTargetFor must
    // have made for this frame.
    void Pass(const RenderFrame& f, const CameraPass& p, bool scaled) {
        if (p.target >= 0 && !p.clear_depth_only) {
            // A render target that would be cleared to what it already holds, and nothing drawn on it, is left as it is.
            GpuTexture* t = TextureFor(f.textures[static_cast<size_t>(p.target)]);
            const bool empty = !p.shadow.enabled && p.opaque.empty() && p.transparent.empty() && p.dynamic.empty();
            const Color& c = p.clear;
            const bool same = t->holds_clear && t->clear_held == c;
            if (empty && same) return;
            // The first empty pass clears and sets holds_clear; the next one with the same colour
            // returns above. A pass that draws something sets it to false, so the one after it
            // clears again.
            t->holds_clear = empty;
            t->clear_held = c;
        }
        if (p.shadow.enabled) {
            // A scene drawn smaller casts its shadows from a smaller map:
            // drawing the map costs as much as the scene at a quarter scale.
            int map_size = p.shadow.map_size;
            if (scaled) map_size = std::max(MIN_SCALED_SHADOW_MAP, static_cast<int>(std::lround(static_cast<float>(map_size) * scene_scale)));
            EnsureShadowMap(map_size);
            glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo);
            glViewport(0, 0, shadow_size, shadow_size);
            // glClear leaves depth alone while the depth mask is off, so the mask is set before
            // both clears of this method.
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Pushes the casters' stored depth away from the light, more on steep slopes, so that
            // a lit surface does not shadow itself through rounding.
            glPolygonOffset(1.5f, 2.0f);
            glUseProgram(depth.id);
            glUniformMatrix4fv(depth.At("u_view_proj"), 1, GL_FALSE, p.shadow.view_proj.m);
            for (const MeshBatch& b : p.shadow_casters) DrawBatch(b);
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        // TextureFor can rebind framebuffers, so the target is looked up before the bind below.
        GLuint fbo = 0;
        int width = p.width, height = p.height;
        if (p.target >= 0) {
            fbo = TextureFor(f.textures[static_cast<size_t>(p.target)])->fbo;
        } else if (scaled) {
            fbo = scene_fbo;
            width = scene_width;
            height = scene_height;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        if (p.clear_depth_only) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else {
            // A render target keeps the clear colour's alpha, so what it shows can be laid over the screen.
            glClearColor(p.clear.r, p.clear.g, p.clear.b, p.target >= 0 ? p.clear.a : 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glEnable(GL_DEPTH_TEST);
        // Lets a surface through at the same depth as one already drawn, so the later of two equal
        // ones shows.
        glDepthFunc(GL_LEQUAL);
        glUseProgram(lit.id);
        glUniformMatrix4fv(lit.At("u_view_proj"), 1, GL_FALSE, p.view_proj.m);
        glUniformMatrix4fv(lit.At("u_shadow_vp"), 1, GL_FALSE, p.shadow.view_proj.m);
        glUniform3f(lit.At("u_light_dir"), p.light_direction.x, p.light_direction.y, p.light_direction.z);
        glUniform3f(lit.At("u_light_color"), p.light_color.r, p.light_color.g, p.light_color.b);
        glUniform3f(lit.At("u_ambient"), p.ambient.r, p.ambient.g, p.ambient.b);
        glUniform1f(lit.At("u_shadow_strength"), p.shadow.strength);
        // One texel's share of the map, 1/512 for a size of 512. The max avoids a division by zero
        // while no map has been made.
        glUniform2f(lit.At("u_shadow_texel"), 1.0f / static_cast<float>(std::max(1, shadow_size)), 1.0f / static_cast<float>(std::max(1, shadow_size)));
        glUniform1i(lit.At("u_fog"), p.fog ? 1 : 0);
        glUniform3f(lit.At("u_fog_color"), p.fog_color.r, p.fog_color.g, p.fog_color.b);
        glUniform2f(lit.At("u_fog_range"), p.fog_start, p.fog_end);
        glUniform3f(lit.At("u_camera_pos"), p.camera_position.x, p.camera_position.y, p.camera_position.z);
        glUniform1i(lit.At("u_main"), 0);
        glUniform1i(lit.At("u_noise"), 1);
        glUniform1i(lit.At("u_shadow_map"), 2);
        glActiveTexture(GL_TEXTURE2);
        // Without shadows the sampler still gets a usable texture. Unit 2 was made active first,
        // so an upload of "white" lands there too.
        glBindTexture(GL_TEXTURE_2D, p.shadow.enabled ? shadow_tex : TextureFor("white")->id);
        auto draw_list = [&](const std::vector<MeshBatch>& list) {
            for (const MeshBatch& b : list) {
                BindTexture(0, f, b.texture);
                if (b.noise_texture >= 0) BindTexture(1, f, b.noise_texture);
                // A batch without noise leaves the previous texture on unit 1; this flag tells the
                // shader that the batch has none.
                glUniform1i(lit.At("u_has_noise"), b.noise_texture >= 0 ? 1 : 0);
                glUniform1i(lit.At("u_unlit"), b.unlit ? 1 : 0);
                glUniform1i(lit.At("u_shadows"), p.shadow.enabled && b.receive_shadows ? 1 : 0);
                DrawBatch(b);
            }
        };
        // Opaque batches write depth. What follows tests against that depth but does not write it,
        // so blended surfaces do not hide each other and the order of the lists decides which lies
        // on top.
        glDisable(GL_BLEND);
        draw_list(p.opaque);
        glEnable(GL_BLEND);
        // Colour blends as usual, but alpha adds up as coverage: 0.5 over 0.5 gives 0.5 + 0.5 *
        // 0.5 = 0.75, where the colour factors would give 0.5. Render targets that are laid over
        // the screen later depend on this.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        draw_list(p.transparent);
        if (!p.dynamic.empty()) {
            glUseProgram(sprite.id);
            glUniformMatrix4fv(sprite.At("u_view_proj"), 1, GL_FALSE, p.view_proj.m);
            glUniform1i(sprite.At("u_main"), 0);
            for (const DynamicBatch& d : p.dynamic) {
                if (d.additive)
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                BindTexture(0, f, d.texture);
                DrawDynamic(d.first_vertex, d.vertex_count);
            }
        }
        // Depth writes were off for the blended batches; they are given back for whatever draws
        // next.
        glDepthMask(GL_TRUE);
    }

    void Ui(const RenderFrame& f) {
        if (f.ui.empty()) return;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, f.width, f.height);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(sprite.id);
        // Maps pixels to clip space with the origin at the bottom left: at width 1280, x = 0 gives
        // -1, 640 gives 0 and 1280 gives 1. The max keeps an empty frame from dividing by zero.
        Mat4 ortho;
        ortho.At(0, 0) = 2.0f / static_cast<float>(std::max(1, f.width));
        ortho.At(1, 1) = 2.0f / static_cast<float>(std::max(1, f.height));
        ortho.At(0, 3) = -1;
        ortho.At(1, 3) = -1;
        glUniformMatrix4fv(sprite.At("u_view_proj"), 1, GL_FALSE, ortho.m);
        glUniform1i(sprite.At("u_main"), 0);
        // Glyph textures on units 3 to 5, clear of the lit program's.
        static const char* const GLYPH_UNIFORMS[UI_GLYPH_SLOTS] = {"u_glyphs0", "u_glyphs1", "u_glyphs2"};
        for (int s = 0; s < UI_GLYPH_SLOTS; ++s) glUniform1i(sprite.At(GLYPH_UNIFORMS[s]), 3 + s);
        for (const UiBatch& u : f.ui) {
            if (!u.vertex_count) continue;
            BindTexture(0, f, u.texture);
            // An unused glyph slot gets the batch's own texture, so each sampler of the program
            // has something bound.
            for (int s = 0; s < UI_GLYPH_SLOTS; ++s) BindTexture(3 + s, f, u.glyphs[s] >= 0 ? u.glyphs[s] : u.texture);
            DrawDynamic(u.first_vertex, u.vertex_count);
        }
        glActiveTexture(GL_TEXTURE0);
    }
};

GlRenderBackend::GlRenderBackend() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the whole of Impl to delete it, and the header just
// declares it.
GlRenderBackend::~GlRenderBackend() = default;

// Tries all three programs even after one fails, so error gathers the logs of each. The programs
// are deleted again; this is a check and leaves no backend behind.
bool GlRenderBackend::CompileShaders(bool gles, std::string* error) {
    bool ok = true;
    for (ShaderProgram p : {ShaderProgram::Lit, ShaderProgram::Depth, ShaderProgram::Sprite}) {
        GLuint id = BuildProgram(p, gles, error);
        if (!id) ok = false;
        else glDeleteProgram(id);
    }
    return ok;
}

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(bool gles, std::string* error) {
    std::unique_ptr<GlRenderBackend> b(new GlRenderBackend());
    Impl& d = *b->impl;
    d.gles = gles;
    d.lit.id = BuildProgram(ShaderProgram::Lit, gles, error);
    d.depth.id = BuildProgram(ShaderProgram::Depth, gles, error);
    d.sprite.id = BuildProgram(ShaderProgram::Sprite, gles, error);
    // Returning drops b, whose Impl deletes the programs that did build.
    if (!d.lit.id || !d.depth.id || !d.sprite.id) return nullptr;
    glGenBuffers(1, &d.instance_vbo);
    glGenVertexArrays(1, &d.dynamic_vao);
    glGenBuffers(1, &d.dynamic_vbo);
    // The vertex array remembers the buffer's name along with each pointer. Stream may enlarge the
    // buffer but keeps its name, so this layout is set once and DrawDynamic need not repeat it.
    glBindVertexArray(d.dynamic_vao);
    glBindBuffer(GL_ARRAY_BUFFER, d.dynamic_vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex), reinterpret_cast<void*>(offsetof(DynamicVertex, texture_slot)));
    glBindVertexArray(0);
    return b;
}

bool GlRenderBackend::IsGles() const { return impl->gles; }

void GlRenderBackend::SetSceneScale(float scale) {
    impl->scene_scale = std::clamp(scale, 0.1f, 1.0f);
    // At full size the scene target has no use and its memory is freed, so the context must be
    // current here. A smaller scale takes effect in the next Execute.
    if (impl->scene_scale >= 1.0f) impl->DeleteSceneTarget();
}

float GlRenderBackend::SceneScale() const { return impl->scene_scale; }

void GlRenderBackend::Execute(const RenderFrame& frame) {
    Impl& d = *impl;
    d.draw_calls = 0;
    d.UploadInstances(frame);
    const bool scaled = d.SceneTargetFor(frame);
    bool drew_screen = false;
    for (const CameraPass& p : frame.passes) {
        d.Pass(frame, p, scaled);
        // Passes that draw to textures leave the scene target untouched. Without this test, a
        // frame made of such passes alone would stretch old contents over the screen.
        drew_screen = drew_screen || p.target < 0;
    }
    if (scaled && drew_screen) d.StretchSceneToScreen(frame);
    d.Ui(frame);
    // Keeps a later element buffer binding from changing the vertex array used last.
    glBindVertexArray(0);
    // After the UI, so the fence covers all the commands of the frame.
    d.FrameSubmitted();
    d.last_width = frame.width;
    d.last_height = frame.height;
    last_draw_calls = d.draw_calls;
    total_draw_calls += d.draw_calls;
    ++frames;
}

// Reads the default framebuffer at the last executed frame's size, with the top row first. Call it
// after Execute and before the buffers are swapped, as their contents are undefined afterwards.
// Gives false before the first frame; on failure rgba is untouched, though width and height are
// already set.
bool GlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    Impl& d = *impl;
    width = d.last_width;
    height = d.last_height;
    if (width <= 0 || height <= 0) return false;
    std::vector<uint8_t> raw(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Empties the queue of earlier errors, so the test below speaks for this read and not for
    // older calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL gives the bottom row first: with height 3, output row 0 comes from raw row 2 and row 2
    // from raw row 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(height - 1 - y) * row], row);
    return true;
}

}  // namespace platform
