#include "backends/web/WebFrontEnd.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "backends/web/CanvasRenderer.h"
#include "backends/web/WebTextInput.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/World.h"
#include "engine/platform/Clipboard.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Input.h"

// clang-format off
EM_JS(void, fs_web_init, (), { Module.fsWeb.init(); });
EM_JS(void, fs_web_size, (float* out), {
    const s = Module.fsWeb.size();
    for (let i = 0; i < 7; i++) HEAPF32[(out >> 2) + i] = s[i];
});
EM_JS(int, fs_web_text_active, (), { return Module.fsWeb.textActive() ? 1 : 0; });
// clang-format on

namespace backends {

WebFrontEnd* WebFrontEnd::current_ = nullptr;

namespace {

constexpr double maxFrameSeconds = 0.1;
// A frame's time for stepping, drawing and making sounds: half a 60 Hz display's frame, so the
// browser keeps the rest for itself.
constexpr double soundShareMs = 8.0;

engine::InputQueue& InputOf(engine::World& world) {
    if (auto queue = world.Service<engine::InputQueue>()) return *queue;
    return *world.SetService(std::make_unique<engine::InputQueue>());
}

engine::Key KeyOf(std::string_view name) {
    using engine::Key;
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (name[0] - '0'));
    static const std::pair<std::string_view, Key> named[] = {
        {"Escape", Key::Escape}, {"Enter", Key::Enter},     {" ", Key::Space},        {"Tab", Key::Tab},
        {"Backspace", Key::Backspace}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down}, {"Delete", Key::Delete}, {"Home", Key::Home},   {"End", Key::End},
        {"Paste", Key::Paste},
    };
    for (const auto& [n, key] : named)
        if (n == name) return key;
    return Key::Unknown;
}

bool Typed(engine::Key key) {
    return key == engine::Key::Space || (key >= engine::Key::Digit0 && key <= engine::Key::Digit9);
}

}  // namespace

WebFrontEnd::WebFrontEnd(engine::World& world) : world_(world) {
    current_ = this;
    fs_web_init();
    renderer_ = static_cast<CanvasRenderer*>(world_.SetService<engine::Renderer>(std::make_unique<CanvasRenderer>(world_)));
    world_.SetService<engine::TextInput>(std::make_unique<WebTextInput>(world_.screen()));
    SyncSize();
}

WebFrontEnd::~WebFrontEnd() {
    if (current_ == this) current_ = nullptr;
}

void WebFrontEnd::SyncSize() {
    float s[7] = {};
    fs_web_size(s);
    const int w = std::max(1, static_cast<int>(s[0])), h = std::max(1, static_cast<int>(s[1]));
    engine::Screen& screen = world_.screen();
    if (screen.width() != w || screen.height() != h) {
        screen.SetSize(w, h);
        renderer_->Invalidate();
    }
    renderer_->SetOutputSize(w, h);
    // CSS assumes 96 pixels to the inch at a ratio of 1.
    screen.SetDpi(96.0f * s[2]);
    screen.SetSafeAreaInsets(s[3], s[4], s[5], s[6]);
}

void WebFrontEnd::Frame() {
    const double now = emscripten_get_now() / 1000.0;
    const double dt = last_ == 0 ? 1.0 / 60.0 : std::clamp(now - last_, 0.0, maxFrameSeconds);
    last_ = now;
    SyncSize();
    world_.Step(static_cast<float>(dt));
    // The sounds are synthesized in what is left of a frame, from the one after the first paint
    // on, so the title shows as soon as it can; a frame with no time left (one that builds a
    // screen) makes none.
    const double left = soundShareMs - (emscripten_get_now() - now * 1000.0);
    const bool makingSounds = frames_ > 0 && !soundsDone_ && left > 0;
    if (makingSounds) {
        soundsDone_ = engine::SynthesizeWaitingSounds(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double, std::milli>(left)));
        ++soundFrames_;
        if (soundsDone_) EM_ASM({ performance.mark('fs-sounds-done'); });
    }
    const double spent = emscripten_get_now() - now * 1000.0;
    frameMs_[frames_ % frameMs_.size()] = spent;
    if (makingSounds) longestSoundFrameMs_ = std::max(longestSoundFrameMs_, spent);
    ++frames_;
}

void WebFrontEnd::FixedFrame(float seconds) {
    SyncSize();
    world_.Step(seconds);
    ++frames_;
}

std::uint64_t WebFrontEnd::framesDrawn() const { return renderer_->framesDrawn(); }

double WebFrontEnd::MeanFrameMs() const {
    const std::size_t n = std::min<std::uint64_t>(frames_, frameMs_.size());
    double total = 0;
    for (std::size_t i = 0; i < n; ++i) total += frameMs_[i];
    return n ? total / n : 0;
}

void WebFrontEnd::Run() {
    emscripten_set_main_loop_arg([](void* self) { static_cast<WebFrontEnd*>(self)->Frame(); }, this, 0, false);
}

void WebFrontEnd::Pointer(int action, float x, float y, int id, float wheelX, float wheelY) {
    if (action < 0 || action > static_cast<int>(engine::PointerAction::Leave)) return;
    engine::PointerEvent e;
    e.action = static_cast<engine::PointerAction>(action);
    e.position = {x, y};
    e.pointerId = id;
    e.wheel = {wheelX, wheelY};
    InputOf(world_).Push(e);
}

bool WebFrontEnd::Key(std::string_view name, bool down, bool repeat, bool shift, bool ctrl) {
    const engine::Key key = KeyOf(name);
    if (key == engine::Key::Unknown) return false;
    InputOf(world_).Push(engine::KeyEvent{key, down, repeat, shift, ctrl});
    // While a field takes text, digits and spaces also go to it as typed characters.
    if (Typed(key) && fs_web_text_active()) return false;
    // The browser's own paste must run to deliver the clipboard's text.
    return key != engine::Key::Paste;
}

void WebFrontEnd::Text(std::string_view text, bool compose) {
    engine::TextInputEvent e;
    e.action = compose ? engine::TextAction::Compose : engine::TextAction::Commit;
    e.text = std::string(text);
    if (!compose && e.text.empty()) return;
    InputOf(world_).Push(std::move(e));
}

void WebFrontEnd::Pasted(std::string_view text) {
    if (auto* clipboard = world_.Service<engine::Clipboard>()) clipboard->SetText(text);
}

void WebFrontEnd::Visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    world_.SetApplicationPaused(hidden);
    // A page can be closed any time after it is hidden: what the player set is kept now.
    if (hidden) world_.prefs().Save();
}

}  // namespace backends

extern "C" {

EMSCRIPTEN_KEEPALIVE void fs_web_pointer(int action, float x, float y, int id, float wheelX, float wheelY) {
    if (auto* f = backends::WebFrontEnd::current()) f->Pointer(action, x, y, id, wheelX, wheelY);
}

EMSCRIPTEN_KEEPALIVE int fs_web_key(const char* name, int down, int repeat, int shift, int ctrl) {
    auto* f = backends::WebFrontEnd::current();
    return f && f->Key(name, down, repeat, shift, ctrl) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void fs_web_clipboard(const char* text) {
    if (auto* f = backends::WebFrontEnd::current()) f->Pasted(text);
}

EMSCRIPTEN_KEEPALIVE void fs_web_text(const char* text, int compose) {
    if (auto* f = backends::WebFrontEnd::current()) f->Text(text, compose != 0);
}

// For the page's benchmark: the mean time of the last frames in milliseconds (step and draw).
EMSCRIPTEN_KEEPALIVE double fs_web_frame_ms() {
    auto* f = backends::WebFrontEnd::current();
    return f ? f->MeanFrameMs() : 0;
}

// The longest frame that synthesized sounds (the frame's own work included), and how many did.
EMSCRIPTEN_KEEPALIVE double fs_web_sound_frames(int longest) {
    auto* f = backends::WebFrontEnd::current();
    if (!f) return 0;
    return longest ? f->LongestSoundFrameMs() : static_cast<double>(f->SoundFrames());
}

// Frames stepped and frames drawn so far: a frame that changes nothing draws nothing.
EMSCRIPTEN_KEEPALIVE double fs_web_frames(int drawn) {
    auto* f = backends::WebFrontEnd::current();
    if (!f) return 0;
    return static_cast<double>(drawn ? f->framesDrawn() : f->frames());
}

EMSCRIPTEN_KEEPALIVE void fs_web_visibility(int hidden) {
    if (auto* f = backends::WebFrontEnd::current()) f->Visibility(hidden != 0);
}

}
