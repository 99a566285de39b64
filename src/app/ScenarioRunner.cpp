/*
 * Turns a JSON script into a list of steps and plays them against game time. Load reads and parses
 * the text, FromJson checks its outer shape, and ParseStep checks each entry, so a runner comes
 * into being only from a script that is sound as a whole. After that, Update moves next_ through
 * steps_ once a frame, and Run carries out the current step or reports that it still waits. A step
 * that goes wrong lands in failures_ without halting the others, and the exit status is read from
 * that list. Stop belongs after the last Update, because it fails whatever is left.
 */
#include "app/ScenarioRunner.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/text/JsonText.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextFile.h"
#include "engine/ui/UI.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>

namespace app {

using nlohmann::json;

namespace {

// Frame times add up with float rounding; a step at 5 s runs on the frame that reads 4.9999.
constexpr float timeRounding = 1e-3f;

// In the order of ScenarioRunner::Kind, since KindName uses the enum value as an index:
// Kind::Until is 3 and kindKeys[3] is "until". A new kind must go in at the same place in both.
// ParseStep also recognises a step's action by these keys.
constexpr const char* kindKeys[] = {"joystick", "pointer", "press", "until", "expect", "dump", "quit"};

// A number that has a float value; nothing for other values and for numbers beyond the float range.
std::optional<float> FloatOf(const json& value) {
    if (!value.is_number()) return std::nullopt;
    const double number = value.get<double>();
    // The check is made on the double, because casting a value beyond the float range is
    // undefined. 1e39 is a fine double but lies above the float limit of about 3.4e38, so it is
    // refused.
    if (!std::isfinite(number) || std::abs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The state of a widget as a failure line shows it.
std::string Found(const std::optional<engine::WidgetInfo>& info) {
    if (!info) return "not found";
    std::string found = info->visible ? "visible" : "hidden";
    found += info->interactable ? ", interactable" : ", not interactable";
    // A widget without text gets no text part, which keeps it apart from one whose text is empty.
    if (info->text) found += ", text " + Quoted(*info->text);
    return found;
}

// The keys a step of each kind may carry besides its own.
std::set<std::string> AllowedKeys(const std::string& kind) {
    std::set<std::string> keys{"at", kind};
    if (kind == "until" || kind == "expect") keys.insert({"visible", "interactable", "text"});
    // An until is the one kind that waits, so "timeout" on a press or an expect is refused as an
    // unknown key.
    if (kind == "until") keys.insert("timeout");
    return keys;
}

} // namespace

std::optional<ScenarioRunner> ScenarioRunner::Load(const std::filesystem::path& file,
                                                   ScenarioCallbacks callbacks, std::string& error) {
    const engine::TextFileResult read = engine::ReadTextFile(file);
    if (!read.text) {
        // Messages begin with the file name here and in FromJson, which receives the same string
        // as its source.
        error = file.string() + ": " + read.problem;
        return std::nullopt;
    }
    engine::JsonTextResult parsed = engine::ParseJsonText(*read.text);
    if (!parsed.document) {
        const engine::JsonTextError& fault = parsed.error;
        // The path inside the document is left out when the parser gives none, so no stray colon
        // appears.
        error = file.string() + ": " + (fault.path.empty() ? "" : fault.path + ": ") + fault.rule;
        return std::nullopt;
    }
    const json& script = *parsed.document;
    return FromJson(script, file.string(), std::move(callbacks), error);
}

std::optional<ScenarioRunner> ScenarioRunner::FromJson(const json& script, const std::string& source,
                                                       ScenarioCallbacks callbacks, std::string& error) {
    // The order matters: contains must have succeeded before [] is used, because a const json may
    // not be indexed with a missing key.
    if (!script.is_object() || !script.contains("steps") || !script["steps"].is_array()) {
        error = source + ": the script must be an object with a \"steps\" list";
        return std::nullopt;
    }
    std::vector<Step> steps;
    for (std::size_t i = 0; i < script["steps"].size(); ++i) {
        std::string fault;
        std::optional<Step> step = ParseStep(script["steps"][i], fault);
        if (!step) {
            // The first bad step rejects the whole script before anything is played. The index
            // counts from 0, like the one Fail logs later.
            error = source + ": step " + std::to_string(i) + ": " + fault;
            return std::nullopt;
        }
        steps.push_back(std::move(*step));
    }
    return ScenarioRunner(std::move(steps), std::move(callbacks));
}

std::string ScenarioRunner::ParseCondition(const json& step, const std::string& kind, Condition& condition) {
    // Pairs each key with the optional it fills, so both flags go through one check. A key that is
    // absent leaves its optional unset, and Mismatch then passes over it.
    for (auto [key, flag] :
         {std::pair{"visible", &condition.visible}, std::pair{"interactable", &condition.interactable}}) {
        if (!step.contains(key)) continue;
        if (!step[key].is_boolean()) return Quoted(key) + " must be true or false";
        *flag = step[key].get<bool>();
    }
    if (step.contains("text")) {
        if (!step["text"].is_string()) return "\"text\" must be a string";
        condition.text = step["text"].get<std::string>();
    }
    // With nothing set, Mismatch would accept whatever it found, even a missing widget, and the
    // step would check nothing.
    if (!condition.visible && !condition.interactable && !condition.text)
        return Quoted(kind) + " needs \"visible\", \"interactable\" or \"text\"";
    return {};
}

std::optional<ScenarioRunner::Step> ScenarioRunner::ParseStep(const json& j, std::string& error) {
    if (!j.is_object()) {
        error = "must be an object";
        return std::nullopt;
    }
    std::vector<std::string> kinds;
    // Collected in the order of kindKeys, not of the script, so a step with "quit" and "press" is
    // reported as having press and quit.
    for (const char* key : kindKeys)
        if (j.contains(key)) kinds.emplace_back(key);
    if (kinds.size() != 1) {
        error = kinds.empty() ? "no action (joystick, pointer, press, until, expect, dump or quit)"
                              : "more than one action: " + kinds[0] + " and " + kinds[1];
        return std::nullopt;
    }
    const std::string& kind = kinds[0];
    std::set<std::string> allowed = AllowedKeys(kind);
    // Runs before the values are read, so a misspelt key such as "timeuot" is an error rather than
    // a silent fall back to the default timeout.
    for (const auto& [key, value] : j.items())
        if (!allowed.count(key)) {
            error = "unknown key " + Quoted(key) + " for " + Quoted(kind);
            return std::nullopt;
        }

    Step step{};
    if (j.contains("at")) {
        step.at = FloatOf(j["at"]);
        // An unset value here means "at" was present but no usable number. A step without "at"
        // skips this block and is due as soon as its turn comes.
        if (!step.at || *step.at < 0) {
            error = "\"at\" must be a number of seconds, at least 0";
            return std::nullopt;
        }
    }
    const json& value = j[kind];
    if (kind == "joystick" || kind == "pointer") {
        step.kind = kind == "joystick" ? Kind::Joystick : Kind::Pointer;
        // Compares with the JSON value false, so the number 0 does not count and falls through to
        // the error below. holdsPointer keeps its default of false, which MovePointer takes as
        // letting go.
        if (step.kind == Kind::Pointer && value == false) return step; // lets go
        // The size is tested before the elements are read, so a list of one or three entries ends
        // up as "no value" and shares the error below with entries that are not numbers.
        const std::optional<float> x =
            value.is_array() && value.size() == 2 ? FloatOf(value[0]) : std::nullopt;
        const std::optional<float> y =
            value.is_array() && value.size() == 2 ? FloatOf(value[1]) : std::nullopt;
        if (!x || !y) {
            error = Quoted(kind) + " must be [x, y] with two finite numbers" +
                    (step.kind == Kind::Pointer ? ", or false" : "");
            return std::nullopt;
        }
        step.direction = {*x, *y};
        step.holdsPointer = step.kind == Kind::Pointer;
        return step;
    }
    if (kind == "quit") {
        step.kind = Kind::Quit;
        if (value != true) {
            error = "\"quit\" must be true";
            return std::nullopt;
        }
        return step;
    }
    // The kinds that are left, press, until, expect and dump, all carry a non-empty string.
    if (!value.is_string() || value.get<std::string>().empty()) {
        error = Quoted(kind) + (kind == "dump" ? " must name a file" : " must name a widget path");
        return std::nullopt;
    }
    step.target = value.get<std::string>();
    step.kind = kind == "press"    ? Kind::Press
                : kind == "until"  ? Kind::Until
                : kind == "expect" ? Kind::Expect
                                   : Kind::Dump;
    if (step.kind == Kind::Until || step.kind == Kind::Expect) {
        error = ParseCondition(j, kind, step.condition);
        if (!error.empty()) return std::nullopt;
    }
    // AllowedKeys has already turned "timeout" away for other kinds, so this can only be an until.
    // Without the key the 10 s from Step stay.
    if (j.contains("timeout")) {
        const std::optional<float> timeout = FloatOf(j["timeout"]);
        if (!timeout || *timeout <= 0) {
            error = "\"timeout\" must be a number of seconds above 0";
            return std::nullopt;
        }
        step.timeout = *timeout;
    }
    return step;
}

const char* ScenarioRunner::KindName(Kind kind) {
    return kindKeys[static_cast<int>(kind)];
}

void ScenarioRunner::Update(float gameTime) {
    // One call may run several steps: with steps at 1, 1 and 4, the frame that reads 1.0 runs the
    // first two and returns at the third. A step whose time passed during a long until runs as
    // soon as it is reached.
    while (!Finished()) {
        const Step& step = steps_[next_];
        if (step.at && gameTime + timeRounding < *step.at) return;
        if (!Run(step, gameTime)) return;
        ++next_;
        // The next until must count its timeout from its own first check, not from that of an
        // earlier one.
        waitingSince_.reset();
    }
}

void ScenarioRunner::Stop(float gameTime) {
    // After a quit step Finished is already true, so the steps behind it are not failed. Moving
    // next_ to the end makes a second call do nothing.
    for (; !Finished(); ++next_)
        Fail(steps_[next_],
             "not done when the run ended at " + engine::NumberFormat::General(gameTime) + " s");
}

bool ScenarioRunner::Run(const Step& step, float gameTime) {
    switch (step.kind) {
    case Kind::Joystick:
        // An unset callback counts the same as one that returns false.
        if (!callbacks_.setJoystick || !callbacks_.setJoystick(step.direction))
            Fail(step, "there is no joystick");
        return true;
    case Kind::Pointer:
        MovePointer(step);
        return true;
    case Kind::Press:
        if (std::string refusal = engine::UI::Press(step.target); !refusal.empty()) Fail(step, refusal);
        return true;
    case Kind::Until: {
        // The timeout runs from the first check, not from the start of the game: an until of 10 s
        // first reached at 2.0 fails on the first frame that reads 12 or more.
        if (!waitingSince_) waitingSince_ = gameTime;
        // Looked at before the timeout, so a widget that gets there on the very last frame still
        // passes.
        std::string mismatch = Mismatch(step);
        if (mismatch.empty()) return true;
        if (gameTime - *waitingSince_ < step.timeout) return false;
        Fail(step, "after " + engine::NumberFormat::General(step.timeout) + " s " + mismatch);
        return true;
    }
    case Kind::Expect:
        if (std::string mismatch = Mismatch(step); !mismatch.empty()) Fail(step, mismatch);
        return true;
    case Kind::Dump:
        if (std::string fault = Dump(step, gameTime); !fault.empty()) Fail(step, fault);
        return true;
    case Kind::Quit:
        // Makes Finished true whether or not a requestQuit callback is set, so no later step runs.
        quit_ = true;
        if (callbacks_.requestQuit) callbacks_.requestQuit();
        return true;
    }
    return true;
}

void ScenarioRunner::MovePointer(const Step& step) {
    if (!step.holdsPointer && !pointerHeld_) return; // nothing held to let go
    using Type = engine::InputEvent::Type;
    engine::InputEvent e;
    // pointerHeld_ still tells of the step before: [100, 200], then [140, 200], then false give
    // PointerDown, PointerMove and PointerUp.
    e.type = !step.holdsPointer ? Type::PointerUp : pointerHeld_ ? Type::PointerMove : Type::PointerDown;
    // Letting go carries no place of its own; direction would be (0, 0), so the release is sent
    // where the pointer is now.
    e.position = step.holdsPointer ? step.direction : engine::Input::PointerPosition();
    pointerHeld_ = step.holdsPointer;
    engine::Input::Feed({e});
}

std::string ScenarioRunner::Mismatch(const Step& step) {
    std::optional<engine::WidgetInfo> info = engine::UI::Describe(step.target);
    const Condition& want = step.condition;
    bool visible = info && info->visible;
    // A missing widget satisfies "visible": false but fails both values of "interactable" and any
    // "text", since these need a widget to look at. The texts are compared as optionals, so a
    // widget without text does not match a wanted empty one.
    bool matches = (!want.visible || *want.visible == visible) &&
                   (!want.interactable || (info && *want.interactable == info->interactable)) &&
                   (!want.text || (info && info->text == want.text));
    if (matches) return {};
    std::string wanted;
    auto add = [&wanted](const std::string& part) { wanted += (wanted.empty() ? "" : ", ") + part; };
    if (want.visible) add(*want.visible ? "visible" : "hidden");
    if (want.interactable) add(*want.interactable ? "interactable" : "not interactable");
    if (want.text) add("text " + Quoted(*want.text));
    // Reads like: InGame/HUD/MoneyDisplay is visible, interactable, text "00010"; wanted text
    // "00000".
    return step.target + " is " + Found(info) + "; wanted " + wanted;
}

void ScenarioRunner::Fail(const Step& step, const std::string& what) {
    // The index is the distance from the start of steps_, so step must be a reference to an
    // element of that vector, never to a copy.
    std::string line = "ScenarioRunner: step " + std::to_string(&step - steps_.data()) + " (" +
                       KindName(step.kind) + "): " + what;
    engine::Log::Error(line);
    // Moves the line away, so the logging has to come first.
    failures_.push_back(std::move(line));
}

std::string ScenarioRunner::Dump(const Step& step, float gameTime) const {
    json out = {{"time", gameTime}, {"widgets", engine::UI::Dump()}};
    if (callbacks_.summaryJson) out["summary"] = callbacks_.summaryJson();
    // Replaces a file that is already there.
    std::ofstream file(step.target);
    file << out.dump(2) << '\n';
    // A file that could not be opened also ends up here, because writing to it leaves the stream
    // in a failed state.
    return file ? std::string{} : "could not write " + step.target;
}

} // namespace app
