/*
 * Runs Dear ImGui over the finished frame and shares SDL's input between it and the game. An SDL
 * event filter gathers input into PendingInput as events arrive and holds back those that ImGui
 * claims. Once a frame AfterLateUpdate feeds the gathered input to ImGui, calls the installed draw
 * function and renders the result with its own small GL program. What ImGui wants after one frame
 * decides what the filter holds back until the next. All of it shares the one State behind S(),
 * and the ImGui context is made on the first frame that has a draw function and a GL context.
 */
#include "platform/render/ImGuiLayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"

namespace platform {

namespace {

constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// One 48th of the screen's height: 22.5 pixels at a height of 1080.
constexpr float FONT_PIXELS_PER_SCREEN_HEIGHT = 1.0f / 48.0f;

// Window events between two frames, gathered by the SDL event filter.
struct PendingInput {
    std::string text;
    // Kept in order of arrival, which FeedInput needs to tell a tap from a release followed by a
    // press.
    std::vector<std::pair<int, bool>> keys;   // scancode, down
    float wheel = 0.0f;
    // Indexed by the key's own number, 1 to 12; entry 0 stays unused.
    bool function_keys[13] = {};
    // The window's pointer in drawable pixels, origin top-left.
    bool pointer_seen = false;
    float x = 0.0f, y = 0.0f;
    // Two flags and not one state, since a press and its release may both arrive before the next
    // frame and the tap would be lost.
    bool went_down = false;
    bool went_up = false;
};

// Lives from the first call of S() to the end of the program. The engine holds the address of
// `system` while the layer is installed, so the object must not move.
struct State {
    ImGuiLayer system;
    ImGuiLayer::DrawFunction draw;
    ImGuiLayer::ActiveFunction active;
    bool installed = false;
    // Kept apart from `installed`, because without SDL video the layer is installed with no
    // filter.
    bool filter_set = false;
    ImGuiContext* context = nullptr;
    // These two hold ImGui's wishes after its last frame; the event filter reads them between
    // frames.
    bool want_text = false;
    bool want_mouse = false;
    // A click shorter than a frame was shown as held; the next frame must let it go.
    bool release_pending = false;
    // Keys that went down and up between two frames: down for one frame,
    // let go at the next, so a quick tap (a phone keyboard's Enter) is seen.
    std::vector<int> keys_to_release;
    // Belongs to FeedInput alone and is kept here so that its memory is reused from frame to
    // frame.
    std::vector<int> keys_pressed;
    // The window's pointer drives ImGui once it has been seen; until then
    // (input scripts) the engine's pointer does.
    bool window_pointer = false;
    bool window_pointer_down = false;
    // A press that began over ImGui stays ImGui's until it is let go.
    bool captured_mouse = false;
    // Apart from the mouse's flag, since one touch sends both finger events and mouse events made
    // from them.
    bool captured_finger = false;
    SDL_FingerID finger = 0;
    PendingInput pending;
    bool function_keys[13] = {};
    GLuint program = 0, vao = 0, vbo = 0, ebo = 0, font_texture = 0;
    GLint loc_texture = -1, loc_projection = -1;
    std::string clipboard;
};

State& S() {
    static State state;
    return state;
}

// Turns window coordinates into drawable pixels, which differ on high-density screens: x = 100 in
// a window 800 wide with a drawable 1600 wide becomes 200. If the window is gone, all sizes stay 1
// and the position passes through unscaled.
void PointerAt(State& s, Uint32 window_id, int x, int y) {
    SDL_Window* window = SDL_GetWindowFromID(window_id);
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window) {
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
    }
    s.pending.pointer_seen = true;
    s.pending.x = static_cast<float>(x) * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    s.pending.y = static_cast<float>(y) * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
}

// Returns 0 to drop an event before the game's queue sees it, 1 to let it through. Input is
// recorded for ImGui in both cases, except buttons other than the left one, which go just to the
// game.
int EventFilter(void*, SDL_Event* e) {
    State& s = S();
    switch (e->type) {
        // Mouse events (touches come as mouse events too) move ImGui's
        // pointer; a press over ImGui does not reach the game.
        case SDL_MOUSEMOTION:
            PointerAt(s, e->motion.windowID, e->motion.x, e->motion.y);
            return s.captured_mouse && e->motion.which != SDL_TOUCH_MOUSEID ? 0 : 1;
        case SDL_MOUSEBUTTONDOWN:
            if (e->button.button != SDL_BUTTON_LEFT) return 1;
            PointerAt(s, e->button.windowID, e->button.x, e->button.y);
            s.pending.went_down = true;
            // A mouse event made from a touch moves ImGui's pointer but is let through; the touch
            // itself is held back by the finger cases below.
            if (!s.want_mouse || e->button.which == SDL_TOUCH_MOUSEID) return 1;
            s.captured_mouse = true;
            return 0;
        case SDL_MOUSEBUTTONUP:
            if (e->button.button != SDL_BUTTON_LEFT) return 1;
            PointerAt(s, e->button.windowID, e->button.x, e->button.y);
            s.pending.went_up = true;
            // Follows the press and not the pointer's place now: a release is held back if its
            // press was, so the game does not miss the end of a press it saw, nor get one without
            // a beginning.
            if (!s.captured_mouse || e->button.which == SDL_TOUCH_MOUSEID) return 1;
            s.captured_mouse = false;
            return 0;
        case SDL_FINGERDOWN:
            // One finger at a time can belong to ImGui. A second one goes to the game, and its
            // motion and release pass too, because its id differs from the one kept.
            if (!s.want_mouse || s.captured_finger) return 1;
            s.captured_finger = true;
            s.finger = e->tfinger.fingerId;
            return 0;
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (!s.captured_finger || e->tfinger.fingerId != s.finger) return 1;
            if (e->type == SDL_FINGERUP) s.captured_finger = false;
            return 0;
        case SDL_TEXTINPUT:
            s.pending.text += e->text.text;
            return s.want_text ? 0 : 1;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e->type == SDL_KEYDOWN;
            s.pending.keys.emplace_back(static_cast<int>(e->key.keysym.scancode), down);
            const SDL_Keycode sym = e->key.keysym.sym;
            // SDL numbers F1 to F12 in a row, so F3 gives SDLK_F1 + 2 - SDLK_F1 + 1 = 3. Repeats
            // of a held key are left out, so one press counts once, even while a text field holds
            // the key back from the game.
            if (down && !e->key.repeat && sym >= SDLK_F1 && sym <= SDLK_F12) s.pending.function_keys[sym - SDLK_F1 + 1] = true;
            return s.want_text ? 0 : 1;
        }
        case SDL_MOUSEWHEEL: s.pending.wheel += static_cast<float>(e->wheel.y); return 1;
        default: return 1;
    }
}

// ImGui gets a bare pointer, so the text is copied into State, where it stays valid until the next
// call; SDL's own copy must be freed here. No text gives an empty string.
const char* GetClipboard(void*) {
    char* text = SDL_GetClipboardText();
    S().clipboard = text ? text : "";
    SDL_free(text);
    return S().clipboard.c_str();
}

void SetClipboard(void*, const char* text) { SDL_SetClipboardText(text); }

GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Needs the ImGui context to be current and its fonts added, since the font texture is built from
// them. Gives false when the program does not build, with no GL object left over.
bool CreateDeviceObjects(State& s) {
    const std::string header = epoxy_is_desktop_gl() ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
    const std::string vertex = header +
        "layout (location = 0) in vec2 Position;\n"
        "layout (location = 1) in vec2 UV;\n"
        "layout (location = 2) in vec4 Color;\n"
        "uniform mat4 ProjMtx;\n"
        "out vec2 Frag_UV;\nout vec4 Frag_Color;\n"
        "void main() { Frag_UV = UV; Frag_Color = Color; gl_Position = ProjMtx * vec4(Position.xy, 0, 1); }\n";
    const std::string fragment = header +
        "in vec2 Frag_UV;\nin vec4 Frag_Color;\n"
        "uniform sampler2D Texture;\n"
        "layout (location = 0) out vec4 Out_Color;\n"
        "void main() { Out_Color = Frag_Color * texture(Texture, Frag_UV.st); }\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    s.program = glCreateProgram();
    glAttachShader(s.program, vs);
    glAttachShader(s.program, fs);
    glLinkProgram(s.program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(s.program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(s.program);
        s.program = 0;
        return false;
    }
    s.loc_texture = glGetUniformLocation(s.program, "Texture");
    s.loc_projection = glGetUniformLocation(s.program, "ProjMtx");
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ebo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // Bound while the vertex array is, so the array remembers it as its index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Colours are four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);

    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &s.font_texture);
    glBindTexture(GL_TEXTURE_2D, s.font_texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui hands this id back in its draw commands, and RenderDrawData turns it into a GL name
    // again.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(s.font_texture)));
    return true;
}

// The names are set to 0 afterwards, so a second call does nothing. The GL context must be
// current.
void DestroyDeviceObjects(State& s) {
    if (s.font_texture) glDeleteTextures(1, &s.font_texture);
    if (s.vbo) glDeleteBuffers(1, &s.vbo);
    if (s.ebo) glDeleteBuffers(1, &s.ebo);
    if (s.vao) glDeleteVertexArrays(1, &s.vao);
    if (s.program) glDeleteProgram(s.program);
    s.font_texture = s.vbo = s.ebo = s.vao = s.program = 0;
}

// Leaves s.context set even when it gives false; the caller then destroys it.
bool CreateContext(State& s) {
    IMGUI_CHECKVERSION();
    s.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;   // the layout is the console's own, not a file's
    io.LogFilename = nullptr;
    io.BackendPlatformName = "slidehaul";
    io.BackendRendererName = "slidehaul_gl";
    io.SetClipboardTextFn = SetClipboard;
    io.GetClipboardTextFn = GetClipboard;
    const int map[][2] = {
        {ImGuiKey_Tab, SDL_SCANCODE_TAB},         {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT}, {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
        {ImGuiKey_UpArrow, SDL_SCANCODE_UP},      {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN}, {ImGuiKey_PageUp, SDL_SCANCODE_PAGEUP},
        {ImGuiKey_PageDown, SDL_SCANCODE_PAGEDOWN}, {ImGuiKey_Home, SDL_SCANCODE_HOME},    {ImGuiKey_End, SDL_SCANCODE_END},
        {ImGuiKey_Insert, SDL_SCANCODE_INSERT},   {ImGuiKey_Delete, SDL_SCANCODE_DELETE}, {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
        {ImGuiKey_Space, SDL_SCANCODE_SPACE},     {ImGuiKey_Enter, SDL_SCANCODE_RETURN},  {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
        {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER}, {ImGuiKey_A, SDL_SCANCODE_A},      {ImGuiKey_C, SDL_SCANCODE_C},
        {ImGuiKey_V, SDL_SCANCODE_V},             {ImGuiKey_X, SDL_SCANCODE_X},           {ImGuiKey_Y, SDL_SCANCODE_Y},
        {ImGuiKey_Z, SDL_SCANCODE_Z},
    };
    // Tells ImGui where in KeysDown to find each key it knows. FeedInput fills that array by SDL
    // scancode, so scancodes are the values here.
    for (const auto& m : map) io.KeyMap[m[0]] = m[1];
    // At least 14 pixels: a screen 480 high would give 10. The size is taken once, when the
    // context is made, and does not follow a later change of the screen.
    const float pixels = std::max(14.0f, static_cast<float>(Screen::height) * FONT_PIXELS_PER_SCREEN_HEIGHT);
    std::error_code ec;
    // Looks for the file first, since ImGui may assert on a font it cannot open. The error_code
    // form of exists does not throw, and ImGui's built-in font serves when the file is absent or
    // unusable.
    if (!std::filesystem::exists(FONT_FILE, ec) || !io.Fonts->AddFontFromFileTTF(FONT_FILE, pixels)) io.Fonts->AddFontDefault();
    // Spacing grows with the font: 22.5 pixels gives a factor of about 1.73.
    ImGui::GetStyle().ScaleAllSizes(pixels / 13.0f);
    return CreateDeviceObjects(s);
}

void FeedInput(State& s, float dt) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui asserts on a time step that is not positive, which a stopped clock could give.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    // Pointer in drawable pixels, origin top-left; a press and release within
    // one frame is held for that frame and let go in the next.
    bool went_down = false, held = false;
    if (s.pending.pointer_seen) s.window_pointer = true;
    if (s.window_pointer) {
        if (s.pending.pointer_seen) io.MousePos = ImVec2(s.pending.x, s.pending.y);
        went_down = s.pending.went_down;
        if (s.pending.went_down) s.window_pointer_down = true;
        if (s.pending.went_up) s.window_pointer_down = false;
        held = s.window_pointer_down;
    } else {
        Vec2 p = Input::PointerPosition();
        // The engine's pointer counts up from the bottom and ImGui's down from the top: y = 100 on
        // a screen 720 high becomes 620.
        io.MousePos = ImVec2(p.x, static_cast<float>(Screen::height) - p.y);
        went_down = Input::PointerWentDown();
        held = Input::PointerHeld();
    }
    // For a press and release within frame 1, went_down is true and held false, so the button
    // shows as down and release_pending is set; frame 2 lands here and lets it go. A press still
    // held goes on being down through `held`.
    if (s.release_pending) {
        io.MouseDown[0] = false;
        s.release_pending = false;
    } else {
        io.MouseDown[0] = held || went_down;
        s.release_pending = went_down && !held;
    }
    io.MouseWheel += s.pending.wheel;
    // Releases left from the last frame come before the new events, so a key tapped again now ends
    // up down.
    for (int scancode : s.keys_to_release) io.KeysDown[scancode] = false;
    s.keys_to_release.clear();
    // Few keys per frame: a linear look-up allocates nothing once warm.
    s.keys_pressed.clear();
    for (const auto& [scancode, down] : s.pending.keys) {
        if (scancode < 0 || scancode >= static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) continue;
        if (down) {
            // A tap arrives as down then up: the down is noted here, the up finds it and is put
            // off, and KeysDown stays true until the next frame. An up whose down came in an
            // earlier frame is applied at once.
            s.keys_pressed.push_back(scancode);
        } else if (std::find(s.keys_pressed.begin(), s.keys_pressed.end(), scancode) != s.keys_pressed.end()) {
            // Pressed and let go within this frame: held for the frame.
            s.keys_to_release.push_back(scancode);
            continue;
        }
        io.KeysDown[scancode] = down;
    }
    const SDL_Keymod mods = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetModState() : KMOD_NONE;
    io.KeyCtrl = (mods & KMOD_CTRL) != 0;
    io.KeyShift = (mods & KMOD_SHIFT) != 0;
    io.KeyAlt = (mods & KMOD_ALT) != 0;
    io.KeySuper = (mods & KMOD_GUI) != 0;
    if (!s.pending.text.empty()) io.AddInputCharactersUTF8(s.pending.text.c_str());
    // Replaces the whole array, so a press is seen by FunctionKeyPressed for one frame.
    std::copy(std::begin(s.pending.function_keys), std::end(s.pending.function_keys), std::begin(s.function_keys));
    // Starts the next gathering. pointer_seen turns false with it, and until a new event
    // io.MousePos keeps the last position.
    s.pending = PendingInput{};
}

void RenderDrawData(State& s, ImDrawData* data) {
    const int fb_width = static_cast<int>(data->DisplaySize.x * data->FramebufferScale.x);
    const int fb_height = static_cast<int>(data->DisplaySize.y * data->FramebufferScale.y);
    // A minimised window may have no size, and a zero size would divide by zero in the projection
    // below.
    if (fb_width <= 0 || fb_height <= 0 || data->CmdListsCount == 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fb_width, fb_height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(s.program);
    const float l = data->DisplayPos.x, r = data->DisplayPos.x + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = data->DisplayPos.y + data->DisplaySize.y;
    // Stored by columns, as GL expects. It maps the top left to (-1, 1): with a height of 720, y =
    // 0 gives 1 and y = 720 gives -2 + 1 = -1.
    const float projection[4][4] = {
        {2.0f / (r - l), 0.0f, 0.0f, 0.0f},
        {0.0f, 2.0f / (t - b), 0.0f, 0.0f},
        {0.0f, 0.0f, -1.0f, 0.0f},
        {(r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f},
    };
    glUniform1i(s.loc_texture, 0);
    glUniformMatrix4fv(s.loc_projection, 1, GL_FALSE, &projection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
    // Clip rectangles are in display coordinates. They serve as pixels without scaling because
    // FeedInput sets the framebuffer scale to 1.
    const ImVec2 clip_off = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                // The reset value is a marker and not a function that can be called, so it is
                // passed over.
                if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
                continue;
            }
            const float x1 = cmd.ClipRect.x - clip_off.x, y1 = cmd.ClipRect.y - clip_off.y;
            const float x2 = cmd.ClipRect.z - clip_off.x, y2 = cmd.ClipRect.w - clip_off.y;
            // Nothing would show, and GL rejects a scissor box of negative size.
            if (x2 <= x1 || y2 <= y1) continue;
            // GL measures the scissor box from the bottom: with a height of 720, a clip from y 100
            // to 300 starts at 720 - 300 = 420 and is 200 high.
            glScissor(static_cast<int>(x1), static_cast<int>(static_cast<float>(fb_height) - y2), static_cast<int>(x2 - x1),
                      static_cast<int>(y2 - y1));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
            // IdxOffset counts indices and becomes bytes here. The vertex offset is not used: this
            // backend does not tell ImGui that it supports one, so ImGui leaves it at 0.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<intptr_t>(cmd.IdxOffset * sizeof(ImDrawIdx))));
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // The scissor box also cuts clears and blits, so left on it would confine the next frame's
    // drawing to the last clip rectangle.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace

// A second call just swaps the two functions. That also starts drawing again after a failed
// context setup, which had dropped the draw function.
void ImGuiLayer::Install(DrawFunction draw, ActiveFunction active) {
    State& s = S();
    s.draw = std::move(draw);
    s.active = std::move(active);
    if (s.installed) return;
    s.installed = true;
    Engine::AddSystem(&s.system);
    // Without SDL video there are no window events to gather, and FeedInput follows the engine's
    // pointer instead.
    if (SDL_WasInit(SDL_INIT_VIDEO) && !s.filter_set) {
        SDL_SetEventFilter(EventFilter, nullptr);
        s.filter_set = true;
    }
}

// Undoes Install and frees the GL objects, so call it while the GL context is still current. Does
// nothing when not installed.
void ImGuiLayer::Uninstall() {
    State& s = S();
    if (!s.installed) return;
    Engine::RemoveSystem(&s.system);
    if (s.filter_set) {
        SDL_SetEventFilter(nullptr, nullptr);
        // Leaves text input on for the game; with want_text set it is on already.
        if (!s.want_text) SDL_StartTextInput();
    }
    s.filter_set = false;
    if (s.context) {
        ImGui::SetCurrentContext(s.context);
        DestroyDeviceObjects(s);
        ImGui::DestroyContext(s.context);
        s.context = nullptr;
    }
    s.draw = nullptr;
    s.active = nullptr;
    s.installed = false;
    s.want_text = false;
    s.want_mouse = false;
    s.captured_mouse = s.captured_finger = false;
}

bool ImGuiLayer::Installed() { return S().installed; }

// Tells whether F1 to F12 went down before the last AfterLateUpdate; a number outside 1 to 12
// gives false and does not reach the array.
bool ImGuiLayer::FunctionKeyPressed(int number) { return number >= 1 && number <= 12 && S().function_keys[number]; }

void ImGuiLayer::SetClipboardText(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

void ImGuiLayer::AfterLateUpdate(float dt) {
    State& s = S();
    if (!s.draw || !SDL_GL_GetCurrentContext()) return;
    // Made here and not in Install, because the font size needs the screen's height and the font
    // texture a GL context.
    if (!s.context) {
        if (!CreateContext(s)) {
            // No program on this context: nothing can be drawn, so stop asking.
            ImGui::DestroyContext(s.context);
            s.context = nullptr;
            s.draw = nullptr;
            return;
        }
    }
    ImGui::SetCurrentContext(s.context);
    // Runs even when the layer is not active, so that FunctionKeyPressed keeps working, for
    // instance to open what is hidden.
    FeedInput(s, dt);
    if (s.active && !s.active()) {
        // Nothing on screen: no ImGui frame, and the game gets every press and key.
        if (s.want_text) SDL_StartTextInput();
        s.want_text = s.want_mouse = false;
        return;
    }
    ImGui::NewFrame();
    s.draw();
    ImGui::Render();
    // Text input on while a field takes typing (a phone shows its keyboard then).
    if (ImGui::GetIO().WantTextInput != s.want_text) {
        if (ImGui::GetIO().WantTextInput)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // Kept for the event filter, which has to answer for events that arrive before the next frame.
    s.want_text = ImGui::GetIO().WantTextInput;
    s.want_mouse = ImGui::GetIO().WantCaptureMouse;
    RenderDrawData(s, ImGui::GetDrawData());
}

}  // namespace platform
