/*
 * Carries out commands that arrive as JSON lines on a running world and writes an answer line for
 * each. Run takes lines from a stream and hands them to Handle, which parses them, calls Dispatch
 * and turns a thrown CommandError or JSON exception into an answer with "ok" false. The handlers
 * check their arguments with the helpers at the top before they touch the world. Those whose
 * effect needs a frame push input or change state, call RunFrames, and then read the result.
 * Between commands the driver keeps its place in the log and whether it was told to quit.
 */
#include "app/automation/AutomationDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <istream>
#include <limits>
#include <optional>
#include <ostream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UISystem.h"

namespace app {

using nlohmann::json;

namespace {

// Answers carry a reason when they fail; a failing command changes nothing.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json Ok() { return json{{"ok", true}}; }

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

// Every argument is checked as the JSON holds it, before anything converts it: a double
// outside int's range, or an integer past 32 bits, never reaches a cast, and a fraction is
// not quietly cut where a whole number is meant.
std::optional<long long> WholeNumber(const json& v) {
    // The parser stores a whole number without a minus sign as unsigned, so 5 is taken here and -5
    // by the signed branch below. 9223372036854775808, one above long long's maximum, comes back
    // as nothing, because the cast could not keep its value.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (v.is_number_integer()) return v.get<std::int64_t>();
    // A fraction ends here, and so does 3.0, which JSON holds as a floating-point value.
    return std::nullopt;
}

// The limits are both included. A missing key gives the fallback, or an error when there is none;
// a value that is present but bad is an error in either case. The contains test must stay ahead of
// c[key], since reading an absent key of a const json is undefined.
int WholeArg(const json& c, const char* key, int low, int high, std::optional<int> fallback) {
    if (!c.contains(key)) {
        if (fallback) return *fallback;
        throw CommandError(Quoted(key) + " is needed");
    }
    auto n = WholeNumber(c[key]);
    if (!n || *n < low || *n > high)
        throw CommandError(Quoted(key) + " must be a whole number from " + std::to_string(low) + " to " +
                           std::to_string(high));
    // The limits are ints themselves, so a number that passed the range test fits the cast.
    return static_cast<int>(*n);
}

// The caller must have made sure that the key is there, because c[key] on a const json does not
// check it.
double NumberArg(const json& c, const char* key, double low, double high) {
    const json& v = c[key];
    // A value that is no number becomes NaN. NaN fails both comparisons, and as the condition is
    // the negated range test, it is refused with the same message as a number out of range.
    double d = v.is_number() ? v.get<double>() : std::nan("");
    if (!(d >= low && d <= high))
        throw CommandError(Quoted(key) + " must be a number from " + std::to_string(std::lround(low)) + " to " +
                           std::to_string(std::lround(high)));
    return d;
}

// A missing flag counts as false, but 1 or "true" in its place is an error and is not read as set.
bool FlagArg(const json& c, const char* key) {
    if (!c.contains(key)) return false;
    if (!c[key].is_boolean()) throw CommandError(Quoted(key) + " must be true or false");
    return c[key].get<bool>();
}

// A text argument; "\u0000" would cut a path short where the system reads it.
std::string TextArg(const json& c, const char* key) {
    // A missing argument and an empty text look the same to the caller, so a handler that must
    // tell them apart tests contains itself.
    if (!c.contains(key)) return {};
    if (!c[key].is_string()) throw CommandError(Quoted(key) + " must be a text");
    std::string text = c[key];
    if (text.find('\0') != std::string::npos) throw CommandError(Quoted(key) + " must not hold a NUL character");
    return text;
}

// Tap coordinates: well beyond any screen, well inside a float.
constexpr double kMaxCoordinate = 16384;

// Channels are clamped to 0..1 before they are scaled, so each takes exactly two digits. For
// example 0.5 becomes 127.5, rounds to 128 and is written as 80.
std::string Hex(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Ten characters hold the #, eight digits and the closing NUL.
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// The table is built on the first call and shared after that. Names are matched exactly, so
// "escape" is not found.
const std::map<std::string, engine::Key>& KeyNames() {
    static const std::map<std::string, engine::Key> names{
        {"Escape", engine::Key::Escape}, {"Enter", engine::Key::Enter},   {"Space", engine::Key::Space},
        {"Tab", engine::Key::Tab},       {"Backspace", engine::Key::Backspace}, {"Left", engine::Key::Left},
        {"Right", engine::Key::Right},   {"Up", engine::Key::Up},         {"Down", engine::Key::Down},
        {"0", engine::Key::Digit0},      {"1", engine::Key::Digit1},      {"2", engine::Key::Digit2},
        {"3", engine::Key::Digit3},      {"4", engine::Key::Digit4},      {"5", engine::Key::Digit5},
        {"6", engine::Key::Digit6},      {"7", engine::Key::Digit7},      {"8", engine::Key::Digit8},
        {"9", engine::Key::Digit9},
    };
    return names;
}

// Visits a parent before its children and skips the whole branch below an object that is dead or
// inactive. The same callable is passed down by reference, so what it captures is shared by the
// entire walk. A visitor cannot stop the walk; it can only ignore the later calls.
template <typename F>
void Walk(engine::GameObject* go, F&& visit) {
    if (!go->IsAlive() || !go->activeInHierarchy()) return;
    visit(*go);
    for (std::size_t i = 0; i < go->childCount(); ++i) Walk(go->GetChild(i), visit);
}

}  // namespace

std::shared_ptr<engine::RecentLogSink> AutomationDriver::MakeLog() {
    return std::make_shared<engine::RecentLogSink>(keptLogLines);
}

AutomationDriver::AutomationDriver(engine::World& world, Hooks hooks, std::shared_ptr<engine::RecentLogSink> log,
                                   float frameSeconds)
    : world_(world), hooks_(std::move(hooks)), frameSeconds_(frameSeconds), log_(std::move(log)) {
    // A buffer that was passed in is taken to be attached already, so only one made here is added
    // to the log.
    if (!log_) {
        log_ = MakeLog();
        world_.log().AddSink(log_);
    }
    // With this default in place RunFrames can call the hook without testing it.
    if (!hooks_.frame) hooks_.frame = [this](float dt) { world_.Step(dt); };
}

AutomationDriver::~AutomationDriver() = default;

// The quit flag is tested before the next line is read, so the answer to "quit" is still written
// and input after it stays unread.
void AutomationDriver::Run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        // A blank line gets no answer. The \r is in the set so that an empty line with Windows
        // line endings counts as blank too.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        out << Handle(line) << '\n';
        // The other side may wait for this answer before it sends more, so it must not stay in a
        // buffer.
        out.flush();
    }
}

// Failures become answers here, so one bad command does not end the session. The two shape errors
// are answered without "cmd", since there is no usable name to give back.
std::string AutomationDriver::Handle(const std::string& line) {
    // The last argument turns parse exceptions off; a bad line gives a discarded value instead.
    json command = json::parse(line, nullptr, false);
    json answer;
    if (command.is_discarded()) {
        answer = {{"ok", false}, {"error", "the line is not valid JSON"}};
    } else if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string()) {
        answer = {{"ok", false}, {"error", "a command is an object with a \"cmd\" text"}};
    } else {
        try {
            answer = Dispatch(command);
        } catch (const CommandError& e) {
            answer = {{"ok", false}, {"error", e.what()}};
        } catch (const json::exception& e) {
            answer = {{"ok", false}, {"error", std::string("bad arguments: ") + e.what()}};
        }
        // Set after the handler has run, so failed commands carry their name as well.
        answer["cmd"] = command["cmd"];
    }
    // A text that is not valid UTF-8 would make dump throw outside the try above; with this
    // handler the bad bytes are replaced and the answer still goes out on one line.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Handle has already checked that "cmd" is there and is a text, so it is read here without a test.
json AutomationDriver::Dispatch(const json& c) {
    const std::string cmd = c["cmd"];
    if (cmd == "step") return Step(c);
    if (cmd == "tree") return Tree(c);
    if (cmd == "tap") return Tap(c);
    if (cmd == "key") return Key(c);
    if (cmd == "type") return Type(c);
    if (cmd == "scene") return Scene(c);
    if (cmd == "log") return Log(c);
    if (cmd == "prefs") return Prefs(c);
    if (cmd == "screenshot") return Screenshot(c);
    if (cmd == "resize") return Resize(c);
    if (cmd == "pause" || cmd == "resume") {
        // No frame is run for either command; what the change leads to in later frames shows after
        // a "step".
        world_.SetApplicationPaused(cmd == "pause");
        return Ok();
    }
    if (cmd == "quit") return Quit();
    throw CommandError("unknown command \"" + cmd + "\"");
}

// The quit request is tested before each frame, so a game that asks to quit in the middle of a
// long step gets no further frames.
void AutomationDriver::RunFrames(int frames) {
    for (int i = 0; i < frames && !world_.quitRequested(); ++i) hooks_.frame(frameSeconds_);
}

// Failing to save does not stop the quit. That is why the error is returned as an answer with
// "saved" false and not thrown as a CommandError, which stands for a command that changed nothing.
json AutomationDriver::Quit() {
    quit_ = true;
    world_.RequestQuit();
    std::string error;
    // The hook makes the final save itself, so the driver saves only when there is no hook.
    if (hooks_.quit) error = hooks_.quit();
    else if (!world_.prefs().Save()) error = world_.prefs().saveError();
    if (!error.empty())
        return {{"ok", false}, {"saved", false}, {"error", "quitting, but the preferences could not be saved: " + error}};
    json a = Ok();
    a["saved"] = true;
    return a;
}

// When both are given, "seconds" wins over "frames". With neither, one frame is run.
json AutomationDriver::Step(const json& c) {
    int frames = 1;
    if (c.contains("seconds")) {
        double seconds = NumberArg(c, "seconds", 0, 3600);
        // Part of a frame counts as a whole one, and the small subtraction keeps rounding noise
        // from adding another. A quotient of 3.0000005 gives 3 frames and not 4, while 3.2 gives
        // 4. For 0 seconds the result is 0.
        frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-6));
    } else {
        // The limit of 216000 frames equals the 3600 seconds allowed above at the default 60
        // frames a second.
        frames = WholeArg(c, "frames", 0, 216000, 1);
    }
    RunFrames(frames);
    json a = Ok();
    a["frames"] = frames;
    a["time"] = world_.time().time();
    a["scene"] = world_.scenes().activeSceneName();
    return a;
}

// The path and name are there for any object; the other keys appear only when the object has the
// matching component, so a reader of the answer must expect them to be absent.
json AutomationDriver::Describe(engine::GameObject& go) const {
    json o{{"path", go.Path()}, {"name", go.name()}};
    if (go.tag() != "Untagged") o["tag"] = go.tag();
    if (auto rt = go.GetComponent<engine::RectTransform>()) {
        // The engine's y grows upwards, so the top edge is the screen height less yMax: on a
        // screen 720 high, a yMax of 150 gives a top of 570.
        engine::Rect r = rt->screenRect();
        // Top-left origin, y down: the way a screenshot is read.
        float top = static_cast<float>(world_.screen().height()) - r.yMax();
        o["rect"] = {std::lround(r.x), std::lround(top), std::lround(r.width), std::lround(r.height)};
    }
    // This is the text as stored, markup included. Tap accepts it in this form and also with the
    // markup stripped.
    if (auto label = go.GetComponent<engine::Label>()) o["text"] = label->text();
    if (auto graphic = go.GetComponent<engine::Graphic>()) o["color"] = Hex(graphic->drawColor());
    if (auto image = go.GetComponent<engine::Image>(); image && image->sprite) o["sprite"] = image->sprite->name();
    if (auto selectable = go.GetComponent<engine::Selectable>()) o["interactable"] = selectable->IsInteractable();
    if (auto slider = go.GetComponent<engine::Slider>()) o["value"] = slider->value();
    if (auto toggle = go.GetComponent<engine::Toggle>()) o["on"] = toggle->isOn();
    return o;
}

json AutomationDriver::Tree(const json& c) {
    std::string under = TextArg(c, "under");
    json objects = json::array();
    for (std::size_t i = 0; i < world_.rootCount(); ++i)
        Walk(world_.GetRoot(i), [&](engine::GameObject& go) {
            // This is a plain prefix test on the path, so "A/B" also keeps "A/Bar". Objects that
            // do not match are still walked through, which is how matches below them are reached.
            if (under.empty() || go.Path().rfind(under, 0) == 0) objects.push_back(Describe(go));
        });
    json a = Ok();
    a["scene"] = world_.scenes().activeSceneName();
    a["objects"] = std::move(objects);
    return a;
}

// The target is a point, a path or a label's text, tried in that order. A path or text is turned
// into the centre of its rectangle, and a raycast must then confirm that the tap would land there
// before anything is queued.
json AutomationDriver::Tap(const json& c) {
    auto* ui = world_.GetSystem<engine::UISystem>();
    if (!ui) throw CommandError("this world has no UI");
    const float height = static_cast<float>(world_.screen().height());
    engine::Vector2 point;
    engine::GameObject* wanted = nullptr;
    if (c.contains("x") && c.contains("y")) {
        double x = NumberArg(c, "x", -kMaxCoordinate, kMaxCoordinate), y = NumberArg(c, "y", -kMaxCoordinate, kMaxCoordinate);
        // Commands count y from the top and the UI from the bottom, so y is turned over here and
        // back again in the error message below.
        point = {static_cast<float>(x), height - static_cast<float>(y)};
    } else if (c.contains("path")) {
        std::string path = TextArg(c, "path");
        wanted = world_.Find(path);
        if (!wanted) throw CommandError("no active object at \"" + path + "\"");
    } else if (c.contains("text")) {
        std::string text = TextArg(c, "text");
        for (std::size_t i = 0; i < world_.rootCount() && !wanted; ++i)
            Walk(world_.GetRoot(i), [&](engine::GameObject& go) {
                // Walk goes on after a match, so this keeps the first label found from being
                // replaced by a later one.
                if (wanted) return;
                if (auto label = go.GetComponent<engine::Label>())
                    if (label->text() == text || engine::RichText::Strip(label->text()) == text) wanted = &go;
            });
        if (!wanted) throw CommandError("no label shows \"" + text + "\"");
    } else {
        throw CommandError("tap needs \"path\", \"text\", or \"x\" and \"y\"");
    }
    if (wanted) {
        auto rt = wanted->GetComponent<engine::RectTransform>();
        if (!rt) throw CommandError("\"" + wanted->Path() + "\" has no rectangle on screen");
        point = rt->screenRect().center();
    }
    engine::GameObject* hit = ui->Raycast(world_, point);
    if (!hit) throw CommandError("nothing to tap at " + std::to_string(std::lround(point.x)) + ", " +
                                 std::to_string(std::lround(height - point.y)));
    // The hit may be a part of the wanted object or something that contains it, such as a button
    // around the wanted label. Anything else lies on top and would take the tap. For a bare point
    // there is no wanted object, so whatever is hit will do.
    if (wanted && hit != wanted && !hit->IsChildOf(wanted) && !wanted->IsChildOf(hit))
        throw CommandError("\"" + wanted->Path() + "\" is covered by \"" + hit->Path() + "\"");
    // The path is copied before the frame runs, because the tap may destroy the object or change
    // the scene.
    std::string hitPath = hit->Path();
    world_.Service<engine::InputQueue>()->PushTap(point);
    RunFrames(1);
    json a = Ok();
    a["hit"] = hitPath;
    a["scene"] = world_.scenes().activeSceneName();
    return a;
}

json AutomationDriver::Key(const json& c) {
    std::string name = TextArg(c, "key");
    auto it = KeyNames().find(name);
    if (it == KeyNames().end()) throw CommandError("unknown key \"" + name + "\"");
    auto* input = world_.Service<engine::InputQueue>();
    if (!input) throw CommandError("this world has no input");
    // Both events are queued before the single frame is run, so no frame passes between them.
    input->Push(engine::KeyEvent{it->second, true, false});
    input->Push(engine::KeyEvent{it->second, false, false});
    RunFrames(1);
    json a = Ok();
    a["scene"] = world_.scenes().activeSceneName();
    return a;
}

// Text arrives the way a keyboard's typing does, as one committed text input event for the
// text field that has the focus.
json AutomationDriver::Type(const json& c) {
    // TextArg would turn a missing text into an empty one, so the presence is tested here.
    if (!c.contains("text") || !c["text"].is_string()) throw CommandError("type needs a \"text\"");
    auto* ui = world_.GetSystem<engine::UISystem>();
    auto* input = world_.Service<engine::InputQueue>();
    if (!ui || !input) throw CommandError("this world has no UI");
    engine::GameObject* focus = ui->selected();
    auto* field = focus ? focus->GetComponent<engine::InputField>() : nullptr;
    if (!field || !field->isFocused()) throw CommandError("no text field has the focus (tap one first)");
    // The frame may remove the field. The Ref is tested afterwards, and "value" is left out when
    // the field is gone; the path is copied now for the same reason.
    engine::Ref<engine::InputField> target(field);
    std::string path = focus->Path();
    input->Push(engine::TextInputEvent{engine::TextAction::Commit, c["text"].get<std::string>()});
    RunFrames(1);
    json a = Ok();
    a["field"] = path;
    if (target) a["value"] = target->text();
    a["scene"] = world_.scenes().activeSceneName();
    return a;
}

// Without "load" this only lists the scenes and runs no frame.
json AutomationDriver::Scene(const json& c) {
    if (c.contains("load")) {
        std::string name = TextArg(c, "load");
        if (!world_.scenes().Has(name)) throw CommandError("there is no scene called \"" + name + "\"");
        world_.scenes().LoadScene(name);
        // The frame comes before the active scene's name is read, so the answer can show the scene
        // just loaded.
        RunFrames(1);
    }
    json a = Ok();
    a["scene"] = world_.scenes().activeSceneName();
    json names = json::array();
    for (int i = 0; i < world_.scenes().sceneCount(); ++i) names.push_back(world_.scenes().NameOf(i));
    a["scenes"] = std::move(names);
    return a;
}

// Gives the lines written since the last "log", or with "all" everything still in the buffer.
// Either way the reading position moves to the end.
json AutomationDriver::Log(const json& c) {
    const std::size_t asked = FlagArg(c, "all") ? 0 : logRead_;
    // Positions count lines since the buffer began, so the reader may have fallen behind what is
    // kept. With logRead_ at 100 and oldest() at 500, reading starts at 500 and "dropped" is 400.
    const std::size_t from = std::max(asked, log_->oldest());
    json lines = json::array();
    for (std::size_t i = from; i < log_->written(); ++i) {
        const engine::LogEntry& line = log_->line(i);
        lines.push_back({{"level", engine::LogLevelName(line.level)}, {"text", line.text}});
    }
    logRead_ = log_->written();
    json a = Ok();
    a["lines"] = std::move(lines);
    if (from > asked) a["dropped"] = from - asked;
    return a;
}

json AutomationDriver::Prefs(const json& c) {
    auto& prefs = world_.prefs();
    // The whole command is checked before anything changes.
    const json set = c.contains("set") ? c["set"] : json::object();
    if (!set.is_object()) throw CommandError("\"set\" is an object of keys and integer or text values");
    for (auto& [key, value] : set.items()) {
        auto n = WholeNumber(value);
        if (!value.is_string() && (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()))
            throw CommandError("\"" + key + "\" must be a text or a whole number from " +
                               std::to_string(std::numeric_limits<int>::min()) + " to " +
                               std::to_string(std::numeric_limits<int>::max()));
    }
    // Read before the first change, since a bad "save" throws.
    const bool save = FlagArg(c, "save");

    // This copy is what the store is put back to when Save fails.
    const auto before = prefs.values();
    // The first loop has made sure that a value which is not a text is a whole number within int,
    // so the optional can be read without a test.
    for (auto& [key, value] : set.items()) {
        if (value.is_string()) prefs.SetString(key, value.get<std::string>());
        else prefs.SetInt(key, static_cast<int>(*WholeNumber(value)));
    }
    if (save && !prefs.Save()) {
        // Refused as a whole: what was set is taken back, as with any failing command.
        prefs.DeleteAll();
        // The store was emptied first because writing the old values back would not remove the
        // keys this command added.
        for (const auto& [key, value] : before) {
            if (auto i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
            else prefs.SetString(key, std::get<std::string>(value));
        }
        throw CommandError("the preferences could not be saved: " + prefs.saveError());
    }
    json values = json::object();
    for (const auto& [key, value] : prefs.values()) {
        if (auto i = std::get_if<int>(&value)) values[key] = *i;
        else values[key] = std::get<std::string>(value);
    }
    json a = Ok();
    a["values"] = std::move(values);
    return a;
}

json AutomationDriver::Screenshot(const json& c) {
    std::string path = TextArg(c, "path");
    if (path.empty()) throw CommandError("screenshot needs a \"path\" for the PNG");
    if (!hooks_.screenshot) throw CommandError("screenshots are not available");
    // No frame is run first, so changes made since the last frame may not be in the picture.
    std::string error = hooks_.screenshot(path);
    if (!error.empty()) throw CommandError(error);
    json a = Ok();
    a["path"] = path;
    a["width"] = world_.screen().width();
    a["height"] = world_.screen().height();
    return a;
}

// Both sizes are checked before the window is touched. The frame after the change lets the game
// lay itself out for the new size before the next command.
json AutomationDriver::Resize(const json& c) {
    int width = WholeArg(c, "width", 64, 8192, std::nullopt), height = WholeArg(c, "height", 64, 8192, std::nullopt);
    if (hooks_.resize) hooks_.resize(width, height);
    world_.screen().SetSize(width, height);
    RunFrames(1);
    json a = Ok();
    a["width"] = world_.screen().width();
    a["height"] = world_.screen().height();
    return a;
}

}  // namespace app
