/*
 * Reads a sound bank from JSON and checks it on the way. The readers of layers, effects and music
 * refuse unknown keys, then take their values through small helpers that check type and range and
 * give optional keys a default. Each reader is told the path of its object, so the first broken
 * rule is thrown with its exact place and ends the reading. Effects go into the bank before music,
 * and the bank is handed over only when everything has been read.
 */
#include "engine/audio/SoundBank.h"
#include "engine/text/NumberFormat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using nlohmann::json;
using Path = std::string;

// Thrown inside the reader only; FromJson turns it into its error text.
struct ReadError {
    std::string text;
};

// Never returns, which lets ReadWave end on it without a value. The root's empty path is shown as
// "/".
[[noreturn]] void Fail(const Path& path, const std::string& rule) {
    throw ReadError{(path.empty() ? "/" : path) + ": " + rule};
}

// An object holding only the keys named, so a misspelt parameter is an error, not a silent default.
void Object(const json& j, const Path& path, std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) Fail(path, "must be an object");
    for (const auto& [key, value] : j.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end())
            Fail(path + "/" + key, "is not a known key");
}

// Checked as a double: one beyond the float range has no float value.
float InRange(const json& v, const Path& at, float min, float max) {
    if (!v.is_number()) Fail(at, "must be a number");
    const double value = v.get<double>();
    // Put as a negation so that a NaN, which fails both comparisons, is refused as well.
    if (!(value >= min && value <= max))
        Fail(at, "must be from " + NumberFormat::General(min) + " to " + NumberFormat::General(max));
    return static_cast<float>(value);
}

// An absent key gives the fallback unchecked. A key that is present must hold a number in range,
// and null counts as a wrong value, not as absent.
float Number(const json& j, const Path& path, const char* key, float fallback, float min, float max) {
    if (!j.contains(key)) return fallback;
    return InRange(j.at(key), path + "/" + key, min, max);
}

// Returns a reference into `j`, so the result is good only as long as the document lives. Callers
// can count on a first entry.
const json& List(const json& j, const Path& path, const char* key) {
    if (!j.contains(key)) Fail(path + "/" + key, "is required");
    const json& list = j.at(key);
    if (!list.is_array() || list.empty()) Fail(path + "/" + key, "must be a list of at least one entry");
    return list;
}

SynthLayer::Wave ReadWave(const json& j, const Path& path) {
    using W = SynthLayer::Wave;
    static constexpr std::array<std::pair<std::string_view, W>, 5> kWaves{{{"sine", W::sine},
                                                                           {"square", W::square},
                                                                           {"triangle", W::triangle},
                                                                           {"saw", W::saw},
                                                                           {"noise", W::noise}}};
    if (!j.contains("wave")) return W::square;
    const json& wave = j.at("wave");
    if (wave.is_string())
        for (const auto& [name, value] : kWaves)
            if (wave.get<std::string>() == name) return value;
    Fail(path + "/wave", "must be one of sine, square, triangle, saw, noise");
}

SynthLayer ReadLayer(const json& j, const Path& path) {
    Object(j, path,
           {"wave", "duty", "frequency", "frequencyEnd", "vibratoDepth", "vibratoRate", "arpeggio",
            "arpeggioStep", "delay", "attack", "hold", "release", "lowpass", "lowpassEnd", "highpass",
            "volume", "seed"});
    constexpr float kHz = 20000.0f;
    constexpr float kSeconds = 60.0f;
    // The layer's own defaults serve as the fallbacks below, so for most keys leaving one out
    // keeps what SynthLayer starts with.
    SynthLayer l;
    l.wave = ReadWave(j, path);
    l.duty = Number(j, path, "duty", l.duty, 0.01f, 0.99f);
    l.frequency = Number(j, path, "frequency", l.frequency, 1.0f, kHz);
    l.frequencyEnd = Number(j, path, "frequencyEnd", l.frequencyEnd, 0.0f, kHz);
    l.vibratoDepth = Number(j, path, "vibratoDepth", l.vibratoDepth, 0.0f, 24.0f);
    l.vibratoRate = Number(j, path, "vibratoRate", l.vibratoRate, 0.0f, 100.0f);
    if (j.contains("arpeggio")) {
        const json& steps = List(j, path, "arpeggio");
        // Steps in semitones, within four octaves either way.
        for (std::size_t i = 0; i < steps.size(); ++i)
            l.arpeggio.push_back(InRange(steps[i], path + "/arpeggio/" + std::to_string(i), -48.0f, 48.0f));
    }
    l.arpeggioStep = Number(j, path, "arpeggioStep", l.arpeggioStep, 0.0f, kSeconds);
    l.delay = Number(j, path, "delay", l.delay, 0.0f, kSeconds);
    l.attack = Number(j, path, "attack", l.attack, 0.0f, kSeconds);
    l.hold = Number(j, path, "hold", l.hold, 0.0f, kSeconds);
    l.release = Number(j, path, "release", l.release, 0.0f, kSeconds);
    l.lowpass = Number(j, path, "lowpass", l.lowpass, 0.0f, kHz);
    l.lowpassEnd = Number(j, path, "lowpassEnd", l.lowpassEnd, 0.0f, kHz);
    l.highpass = Number(j, path, "highpass", l.highpass, 0.0f, kHz);
    l.volume = Number(j, path, "volume", l.volume, 0.0f, 4.0f);
    l.seed = static_cast<std::uint32_t>(Number(j, path, "seed", 1.0f, 1.0f, 1e9f));
    // The delay does not count: a layer with nothing but a delay would last no time once begun.
    if (l.attack + l.hold + l.release <= 0.0f) Fail(path, "must last longer than no time");
    return l;
}

std::vector<SynthLayer> ReadLayers(const json& j, const Path& path, const char* key) {
    const json& list = List(j, path, key);
    std::vector<SynthLayer> layers;
    for (std::size_t i = 0; i < list.size(); ++i)
        layers.push_back(ReadLayer(list[i], path + "/" + key + "/" + std::to_string(i)));
    return layers;
}

// Only true and false are taken: 0, 1 or the text "true" are refused rather than converted.
bool Flag(const json& j, const Path& path, const char* key) {
    if (!j.contains(key)) return false;
    if (!j.at(key).is_boolean()) Fail(path + "/" + key, "must be true or false");
    return j.at(key).get<bool>();
}

int Voices(const json& j, const Path& path) {
    // The lower bound is checked before the fraction is cut off, so the limit cannot become 0; 2.9
    // gives 2.
    return static_cast<int>(Number(j, path, "voices", SoundBank::kDefaultVoices, 1.0f, 64.0f));
}

SoundBank::Sound ReadSound(const std::string& name, const json& j, const Path& path) {
    Object(j, path, {"layers", "volume", "loop", "voices"});
    SoundBank::Sound sound;
    sound.name = name;
    sound.layers = ReadLayers(j, path, "layers");
    sound.volume = Number(j, path, "volume", 1.0f, 0.0f, 4.0f);
    sound.loop = Flag(j, path, "loop");
    sound.maxVoices = Voices(j, path);
    // With a crossfade of 0.1 s the layers must last more than 0.3 s, so the length that Add
    // stores, one crossfade less, stays above 0.2 s.
    if (sound.loop && Synth::Length(sound.layers) <= 3.0f * SoundBank::kLoopCrossfade)
        Fail(path, "a loop must last longer than three times its crossfade of " +
                       NumberFormat::General(SoundBank::kLoopCrossfade) + " s");
    return sound;
}

// A pattern is one text or a list of texts, whose steps are joined in order into a single
// sequence. Splitting it over entries changes nothing in the music but gives errors a narrower
// place.
std::vector<std::string> ReadPattern(const json& j, const Path& path) {
    if (!j.contains("pattern")) Fail(path + "/pattern", "is required");
    const json& pattern = j.at("pattern");
    std::vector<std::string> tokens;
    const auto add = [&tokens](const json& text, const Path& at) {
        if (!text.is_string()) Fail(at, "must be a text of steps");
        std::string line = text.get<std::string>();
        std::size_t start = 0;
        while (start < line.size()) {
            // With no space left, find gives npos and the minimum turns it into the end of the
            // line. Two spaces in a row, as between "C3" and "-", yield an empty token that is
            // skipped below.
            const std::size_t end = std::min(line.find(' ', start), line.size());
            std::string token = line.substr(start, end - start);
            start = end + 1;
            if (token.empty()) continue;
            if (!MusicLoop::IsStepToken(token))
                Fail(at, "'" + token + "' is not a note (like C3 or F#2), x, - or .");
            tokens.push_back(std::move(token));
        }
    };
    if (pattern.is_array())
        for (std::size_t i = 0; i < pattern.size(); ++i)
            add(pattern[i], path + "/pattern/" + std::to_string(i));
    else
        add(pattern, path + "/pattern");
    // Reached by an empty list or by texts of nothing but spaces; Render would pass over such a
    // track in silence.
    if (tokens.empty()) Fail(path + "/pattern", "must hold at least one step");
    return tokens;
}

SoundBank::Sound ReadMusic(const std::string& name, const json& j, const Path& path) {
    Object(j, path, {"bpm", "stepsPerBeat", "steps", "volume", "instruments", "tracks"});
    MusicLoop loop;
    // The lower bounds keep the step time from dividing by zero. At 120 bpm with 4 steps a beat a
    // step lasts 60 / 480 = 0.125 s, so 64 steps make 8 s; the fastest settings allowed give
    // 0.0125 s a step.
    loop.bpm = Number(j, path, "bpm", loop.bpm, 30.0f, 300.0f);
    loop.stepsPerBeat = static_cast<int>(Number(j, path, "stepsPerBeat", 4.0f, 1.0f, 16.0f));
    loop.steps = static_cast<int>(Number(j, path, "steps", 64.0f, 1.0f, 4096.0f));
    if (!j.contains("instruments") || !j.at("instruments").is_object())
        Fail(path + "/instruments", "must be an object of instruments by name");
    for (const auto& [instrument, layers] : j.at("instruments").items()) {
        const Path at = path + "/instruments/" + instrument;
        if (!layers.is_array() || layers.empty()) Fail(at, "must be a list of at least one layer");
        for (std::size_t i = 0; i < layers.size(); ++i)
            loop.instruments[instrument].push_back(ReadLayer(layers[i], at + "/" + std::to_string(i)));
    }
    const json& tracks = List(j, path, "tracks");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const Path at = path + "/tracks/" + std::to_string(i);
        Object(tracks[i], at, {"instrument", "volume", "pattern"});
        MusicLoop::Track track;
        if (!tracks[i].contains("instrument") || !tracks[i].at("instrument").is_string())
            Fail(at + "/instrument", "must name an instrument");
        track.instrument = tracks[i].at("instrument").get<std::string>();
        // Needs the instruments read first, as above. Render skips a track whose instrument it
        // cannot find, so the mistake would otherwise go unheard.
        if (!loop.instruments.count(track.instrument)) Fail(at + "/instrument", "names no instrument");
        track.volume = Number(tracks[i], at, "volume", 1.0f, 0.0f, 4.0f);
        track.steps = ReadPattern(tracks[i], at);
        loop.tracks.push_back(std::move(track));
    }
    // Length and looping are not set here, since Add fills them in for music.
    SoundBank::Sound sound;
    sound.name = name;
    sound.volume = Number(j, path, "volume", 1.0f, 0.0f, 4.0f);
    sound.maxVoices = 2; // one fading out while the next fades in
    sound.music = std::move(loop);
    return sound;
}

// Runs one section through the reader for its kind; a section left out adds nothing.
template <class Read> void ReadAll(const json& j, const char* key, SoundBank& bank, Read read) {
    if (!j.contains(key)) return;
    const Path path = std::string("/") + key;
    if (!j.at(key).is_object()) Fail(path, "must be an object of sounds by name");
    for (const auto& [name, entry] : j.at(key).items()) {
        // Names within one JSON object are already unique, so this catches music named like an
        // effect, which Add would let replace the earlier sound.
        if (bank.Has(name)) Fail(path + "/" + name, "repeats an earlier name");
        bank.Add(read(name, entry, path + "/" + name));
    }
}

} // namespace

// Only ReadError is caught; other exceptions pass on to the caller. On failure the partly filled
// bank is destroyed with its pointer, and on success `error` is left as it was.
std::unique_ptr<SoundBank> SoundBank::FromJson(const nlohmann::json& json, std::string& error) {
    try {
        Object(json, "", {"sounds", "music"});
        auto bank = std::make_unique<SoundBank>();
        ReadAll(json, "sounds", *bank, ReadSound);
        ReadAll(json, "music", *bank, ReadMusic);
        return bank;
    } catch (const ReadError& e) {
        error = e.text;
        return nullptr;
    }
}

} // namespace engine
