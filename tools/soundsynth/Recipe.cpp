/*
 * Turns a JSON recipe into Sound values, checking as it goes and throwing RecipeError at the first
 * problem it detects. ReadRecipeFile parses the file and hands the document to ReadRecipe, which
 * descends through ReadSound to ReadLayer and ReadEffect; a sequence layer calls ReadLayer again
 * for its patches. Each JSON object is wrapped in a Fields, whose Find records the keys that were
 * asked for, so Finish has to come after the last read. A path string grows on the way down and
 * ends up in the messages, for example "a.json: sounds[0] 'door'.layers[2].freq".
 */
#include "tools/soundsynth/Recipe.h"

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

namespace soundsynth {
namespace {

using nlohmann::json;

// Reads the fields of one JSON object, remembers which it used and refuses the others, so that a
// misspelt field is an error instead of a silent default.
class Fields {
public:
    // Refusing anything but an object here lets the later lookups and the loop in Finish rely on
    // having named fields.
    Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) Fail("expected an object");
    }

    [[noreturn]] void Fail(const std::string& message) const { throw RecipeError(where_ + ": " + message); }
    std::string Where(const std::string& key) const { return where_ + "." + key; }

    // Marks the key as used even when it is absent, and returns null only then. A field written as
    // JSON null still yields a pointer, so the typed getters below reject it instead of falling
    // back. The pointer refers into the parsed document, not to a copy.
    const json* Find(const std::string& key) {
        used_.insert(key);
        const auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }

    // The fallback is returned unchecked, and a present value is checked for its type but not its
    // range; limits are up to the caller.
    float Number(const std::string& key, const float fallback) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (!value->is_number()) throw RecipeError(Where(key) + ": expected a number");
        return value->get<float>();
    }

    bool Flag(const std::string& key, const bool fallback) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (!value->is_boolean()) throw RecipeError(Where(key) + ": expected true or false");
        return value->get<bool>();
    }

    std::string Text(const std::string& key, const std::string& fallback) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (!value->is_string()) throw RecipeError(Where(key) + ": expected a text");
        return value->get<std::string>();
    }

    // Takes exactly two numbers and does not compare them, so the order the caller gives them
    // meaning in is the order in the file.
    std::pair<float, float> Pair(const std::string& key, const std::pair<float, float> fallback) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number() ||
            !(*value)[1].is_number()) {
            throw RecipeError(Where(key) + ": expected [low, high]");
        }
        return {(*value)[0].get<float>(), (*value)[1].get<float>()};
    }

    // Throws on the first key that no getter asked for. Calling it before the last read would
    // refuse valid fields; leaving it out would let misspelt ones through. Nested objects have
    // their own Fields and need their own call.
    void Finish() const {
        for (const auto& [key, value] : object_.items()) {
            if (!used_.contains(key)) throw RecipeError(where_ + ": unknown field '" + key + "'");
        }
    }

private:
    // A reference, so the parsed document must outlive this reader.
    const json& object_;
    std::string where_;
    std::set<std::string> used_;
};

// Gives a midi number, either taken directly from JSON, where fractions such as 60.5 are allowed,
// or computed from a letter, an optional # or b and an octave. "A4" is 12 * (4 + 1) + 9 = 69 and
// "C-1" is 0.
float ReadNote(const json& value, const std::string& where) {
    if (value.is_number()) return value.get<float>();
    if (!value.is_string()) throw RecipeError(where + ": expected a midi number or a note name");
    const std::string name = value.get<std::string>();
    // Semitones above C, indexed from the letter A; A and B come out as 9 and 11 because octaves
    // start at C.
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The length check makes name[1] readable below, and the letter range keeps the table index
    // within 0 to 6.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw RecipeError(where + ": bad note '" + name + "'");
    int semitone = kSteps[name[0] - 'A'];
    std::size_t at = 1;
    // The accidental shifts the semitone without touching the octave, so "Cb4" is 60 - 1 = 59, the
    // same note as "B3". A flat is a lowercase b, which keeps "Bb3" unambiguous: 48 + 11 - 1 = 58.
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // std::stoi throws when no number follows, as in "A#", or when it does not fit an int; both
    // become the same message as a bad letter.
    try {
        const int octave = std::stoi(name.substr(at));
        return static_cast<float>(12 * (octave + 1) + semitone);
    } catch (const std::exception&) {
        throw RecipeError(where + ": bad note '" + name + "'");
    }
}

// Accepts a constant or a non-empty list of [t, v] points. The logarithmic flag is handed to Curve
// for a point list only; a constant has nothing to interpolate.
Curve ReadCurve(const json& value, const std::string& where, const bool logarithmic) {
    if (value.is_number()) return Curve(value.get<float>());
    if (!value.is_array() || value.empty()) throw RecipeError(where + ": expected a number or [[t, v], ...]");
    std::vector<std::pair<float, float>> points;
    for (const json& point : value) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number()) {
            throw RecipeError(where + ": expected [[t, v], ...]");
        }
        points.emplace_back(point[0].get<float>(), point[1].get<float>());
    }
    return Curve(std::move(points), logarithmic);
}

// An absent field keeps the fallback curve as it is, so the flag matters only for a curve read
// from the recipe.
Curve CurveField(Fields& fields, const std::string& key, const Curve& fallback, const bool logarithmic) {
    const json* value = fields.Find(key);
    return value == nullptr ? fallback : ReadCurve(*value, fields.Where(key), logarithmic);
}

// Two notations are accepted: a list of points, which fills envelope.points and leaves the other
// members at their defaults, or an object with attack, decay, sustain and release, which leaves
// points untouched.
Envelope ReadEnvelope(const json& value, const std::string& where) {
    Envelope envelope;
    if (value.is_array()) {
        envelope.points = ReadCurve(value, where, false);
        return envelope;
    }
    Fields fields(value, where);
    // The floor also applies to the default and to an explicit 0, so the attack is at least 0.0005
    // and the level never has to jump within no time at all.
    envelope.attack = std::max(fields.Number("attack", envelope.attack), 0.0005f);
    envelope.decay = fields.Number("decay", envelope.decay);
    // The default depends on the decay just read, so decay must come first. With "decay": 0.3 and
    // no sustain the level falls to 0, a plucked shape; without a decay it holds at 1.
    envelope.sustain = fields.Number("sustain", envelope.decay > 0.0f ? 0.0f : 1.0f);
    envelope.release = fields.Number("release", envelope.release);
    fields.Finish();
    return envelope;
}

// Names match exactly, including case. It serves both the filters of a layer and the filter
// effects of a sound, which differ in where the name comes from.
Biquad::Type ReadFilterType(const std::string& name, const std::string& where) {
    static const std::pair<const char*, Biquad::Type> kTypes[] = {
        {"lowpass", Biquad::Type::Lowpass},    {"highpass", Biquad::Type::Highpass},
        {"bandpass", Biquad::Type::Bandpass},  {"peak", Biquad::Type::Peak},
        {"notch", Biquad::Type::Notch},        {"lowshelf", Biquad::Type::Lowshelf},
        {"highshelf", Biquad::Type::Highshelf}};
    for (const auto& [typeName, type] : kTypes) {
        if (name == typeName) return type;
    }
    throw RecipeError(where + ": unknown filter type '" + name + "'");
}

// Reads what layer filters and filter effects have in common. It leaves out the type, and also
// Finish, because the Fields belongs to the caller, who may still have keys to read.
void ReadFilterShape(Fields& fields, FilterSpec& filter) {
    filter.frequency = CurveField(fields, "freq", filter.frequency, true);
    filter.q = fields.Number("q", filter.q);
    filter.gainDb = fields.Number("gain", filter.gainDb);
}

FilterSpec ReadFilterFields(Fields& fields) {
    FilterSpec filter;
    filter.type = ReadFilterType(fields.Text("type", "lowpass"), fields.Where("type"));
    ReadFilterShape(fields, filter);
    return filter;
}

// Maps a JSON list through read, giving each element a label such as "filters[1]" for its
// messages. A null pointer, meaning the field is absent, gives an empty list; callers that need at
// least one element check for that themselves.
template <typename T, typename Read>
std::vector<T> ReadList(const json* value, const std::string& where, Read read) {
    std::vector<T> items;
    if (value == nullptr) return items;
    if (!value->is_array()) throw RecipeError(where + ": expected a list");
    for (std::size_t i = 0; i < value->size(); ++i)
        items.push_back(read((*value)[i], where + "[" + std::to_string(i) + "]"));
    return items;
}

// Returns between least and 3 numbers, so a caller may index below least freely but must test the
// size before using the rest.
std::vector<float> ReadTriple(const json& value, const std::string& where, const std::size_t least) {
    if (!value.is_array() || value.size() < least || value.size() > 3) {
        throw RecipeError(where + ": expected a list of " + std::to_string(least) + " to 3 numbers");
    }
    std::vector<float> numbers;
    for (const json& number : value) {
        if (!number.is_number()) throw RecipeError(where + ": expected numbers");
        numbers.push_back(number.get<float>());
    }
    return numbers;
}

Wave ReadWave(const std::string& name, const std::string& where) {
    static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                          {"triangle", Wave::Triangle},
                                                          {"saw", Wave::Saw},
                                                          {"square", Wave::Square},
                                                          {"pulse", Wave::Pulse}};
    for (const auto& [waveName, wave] : kWaves) {
        if (name == waveName) return wave;
    }
    throw RecipeError(where + ": unknown wave '" + name + "'");
}

NoiseColor ReadColor(const std::string& name, const std::string& where) {
    if (name == "white") return NoiseColor::White;
    if (name == "pink") return NoiseColor::Pink;
    if (name == "brown") return NoiseColor::Brown;
    throw RecipeError(where + ": unknown noise colour '" + name + "'");
}

Layer::Kind ReadKind(const std::string& name, const std::string& where) {
    static const std::pair<const char*, Layer::Kind> kKinds[] = {
        {"tone", Layer::Kind::Tone},        {"noise", Layer::Kind::Noise}, {"impulse", Layer::Kind::Impulse},
        {"pulses", Layer::Kind::Pulses},    {"voice", Layer::Kind::Voice}, {"babble", Layer::Kind::Babble},
        {"sequence", Layer::Kind::Sequence}};
    for (const auto& [kindName, kind] : kKinds) {
        if (name == kindName) return kind;
    }
    throw RecipeError(where + ": unknown layer type '" + name + "'");
}

// Reads [time, note, length, gain], where only the time is required and later entries may be left
// off from the end. It serves both the events of a sequence and the notes of a voice, and leaves
// stricter demands to them.
Event ReadEvent(const json& value, const std::string& where) {
    if (!value.is_array() || value.empty() || value.size() > 4 || !value[0].is_number()) {
        throw RecipeError(where + ": expected [time, note, length, gain]");
    }
    Event event;
    event.time = value[0].get<float>();
    // A null note skips the pitch while still allowing a length: [0.5, null, 0.2] keeps note at
    // -1, which plays the patch at its own pitch.
    if (value.size() > 1 && !value[1].is_null()) event.note = ReadNote(value[1], where);
    if (value.size() > 2) event.length = value[2].get<float>();
    if (value.size() > 3) event.gainDb = value[3].get<float>();
    return event;
}

// Shared by tone, voice and babble. The pair is [rate, depth], so "vibrato": [5, 20] means 5 Hz
// and 20 cents; without the field both are 0.
void ReadVibrato(Fields& fields, Layer& layer) {
    const auto [rate, depth] = fields.Pair("vibrato", {0.0f, 0.0f});
    layer.vibratoRate = rate;
    layer.vibratoDepth = depth;
    layer.drift = fields.Number("drift", 0.0f);
}

// Reads the processing fields that are open to every layer kind. The order of the reads has no
// effect on the sound; the order of processing is described at the Layer struct.
void ReadProcessing(Fields& fields, Layer& layer) {
    layer.modes = ReadList<ModeSpec>(fields.Find("modes"), fields.Where("modes"),
                                     [](const json& v, const std::string& w) {
                                         const std::vector<float> n = ReadTriple(v, w, 2);
                                         // The third number is optional: [440, 0.5] becomes a mode
                                         // with amplitude 1. Resonators below use the same shape,
                                         // with a gain of 0 dB as the default.
                                         return ModeSpec{n[0], n[1], n.size() > 2 ? n[2] : 1.0f};
                                     });
    layer.resonators = ReadList<ResonatorSpec>(
        fields.Find("resonators"), fields.Where("resonators"), [](const json& v, const std::string& w) {
            const std::vector<float> n = ReadTriple(v, w, 2);
            return ResonatorSpec{n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
        });
    layer.filters = ReadList<FilterSpec>(fields.Find("filters"), fields.Where("filters"),
                                         [](const json& v, const std::string& w) {
                                             // The list element is an object of its own, so it
                                             // gets its own Fields and is finished here, before
                                             // the reader goes out of scope.
                                             Fields filterFields(v, w);
                                             FilterSpec filter = ReadFilterFields(filterFields);
                                             filterFields.Finish();
                                             return filter;
                                         });
    layer.drive = fields.Number("drive", 0.0f);
    // Without "am" the depth stays at the struct's 0. Once the object is present the defaults are
    // a rate of 4 and a depth of 0.5, so even "am": {} sets a modulation.
    if (const json* am = fields.Find("am")) {
        Fields amFields(*am, fields.Where("am"));
        const std::string shape = amFields.Text("shape", "sine");
        if (shape == "sine")
            layer.modulation.shape = ModulationSpec::Shape::Sine;
        else if (shape == "square")
            layer.modulation.shape = ModulationSpec::Shape::Square;
        else if (shape == "random")
            layer.modulation.shape = ModulationSpec::Shape::Random;
        else
            amFields.Fail("unknown shape '" + shape + "'");
        layer.modulation.rate = amFields.Number("rate", 4.0f);
        layer.modulation.depth = amFields.Number("depth", 0.5f);
        amFields.Finish();
    }
}

// Declared ahead because ReadSequence and ReadLayer call each other: a patch is a full layer and
// may itself be a sequence.
Layer ReadLayer(const json& value, const std::string& where);

// Reads the patches, the events that play them, the optional loop and the random spreads. Patches
// and events are mandatory, while a missing loop leaves one pass.
void ReadSequence(Fields& fields, Layer& layer) {
    const json* patch = fields.Find("patch");
    if (patch == nullptr) fields.Fail("a sequence needs a patch");
    // One object and a list of objects are both accepted; the index goes into the label only for a
    // list. Patches are held through shared pointers to const, so copying a Layer shares them
    // instead of copying the tree.
    if (patch->is_array()) {
        for (std::size_t i = 0; i < patch->size(); ++i) {
            const std::string where = fields.Where("patch") + "[" + std::to_string(i) + "]";
            layer.patch.push_back(std::make_shared<const Layer>(ReadLayer((*patch)[i], where)));
        }
    } else {
        layer.patch.push_back(std::make_shared<const Layer>(ReadLayer(*patch, fields.Where("patch"))));
    }
    // Reached with nothing in it when the patch was given as an empty list, which passes the null
    // check above.
    if (layer.patch.empty()) fields.Fail("a sequence needs a patch");
    // Accepts a note name as well as a number, and stays at the default 69, which is "A4", when
    // absent.
    if (const json* root = fields.Find("root")) layer.root = ReadNote(*root, fields.Where("root"));
    layer.events = ReadList<Event>(fields.Find("events"), fields.Where("events"), ReadEvent);
    if (layer.events.empty()) fields.Fail("a sequence needs events");
    if (const json* loop = fields.Find("loop")) {
        Fields loopFields(*loop, fields.Where("loop"));
        // The cast drops any fraction, so a count of 2.9 gives 2.
        layer.loopCount = static_cast<int>(loopFields.Number("count", 1.0f));
        layer.loopEvery = loopFields.Number("every", 0.0f);
        layer.loopTranspose = ReadList<float>(loopFields.Find("transpose"), loopFields.Where("transpose"),
                                              [](const json& v, const std::string& w) {
                                                  if (!v.is_number())
                                                      throw RecipeError(w + ": expected a number");
                                                  return v.get<float>();
                                              });
        loopFields.Finish();
    }
    layer.pitchJitter = fields.Number("pitchJitter", 0.0f);
    layer.gainJitter = fields.Number("gainJitter", 0.0f);
    layer.timeJitter = fields.Number("timeJitter", 0.0f);
}

// Reads the pitch either as a curve or as sung notes, then the vowels and the voice colour. Both
// pitch forms may be present; the notes replace the curve.
void ReadVoice(Fields& fields, Layer& layer) {
    layer.pitch = CurveField(fields, "pitch", layer.pitch, true);
    layer.notes = ReadList<Event>(fields.Find("notes"), fields.Where("notes"), ReadEvent);
    // ReadEvent lets note and length stay at -1, which is meaningful for a sequence but not for
    // singing. Here [0, "A4"] is refused for its length of -1, and [0, null, 1] for its note.
    for (const Event& note : layer.notes) {
        if (note.note < 0.0f || note.length <= 0.0f) fields.Fail("notes are [time, note, length, gain]");
    }
    layer.glide = fields.Number("glide", layer.glide);
    if (const json* vowels = fields.Find("vowels")) {
        // A plain string is shorthand for one vowel from time 0 on; the list form gives [time,
        // "vowel"] keys.
        if (vowels->is_string()) {
            layer.vowels.push_back({0.0f, vowels->get<std::string>()});
        } else {
            layer.vowels =
                ReadList<VowelKey>(vowels, fields.Where("vowels"), [](const json& v, const std::string& w) {
                    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_string()) {
                        throw RecipeError(w + ": expected [time, \"vowel\"]");
                    }
                    return VowelKey{v[0].get<float>(), v[1].get<std::string>()};
                });
        }
    }
    layer.breath = fields.Number("breath", layer.breath);
    layer.formantScale = fields.Number("formant", layer.formantScale);
    layer.rough = fields.Number("rough", layer.rough);
    layer.jitter = fields.Number("jitter", layer.jitter);
    ReadVibrato(fields, layer);
}

// Unlike in ReadVoice, pitch is a single number and vowels a single text, though the field names
// are the same. Range and pause limits left out keep the BabbleSpec defaults.
void ReadBabble(Fields& fields, Layer& layer) {
    BabbleSpec& babble = layer.babble;
    babble.pitch = fields.Number("pitch", babble.pitch);
    babble.rate = fields.Number("syllables", babble.rate);
    // The current members serve as the fallback and are copied into the pair before the
    // assignment, so an absent field writes the same values back.
    std::tie(babble.phraseMin, babble.phraseMax) =
        fields.Pair("phrase", {babble.phraseMin, babble.phraseMax});
    std::tie(babble.pauseMin, babble.pauseMax) = fields.Pair("pause", {babble.pauseMin, babble.pauseMax});
    babble.range = fields.Number("range", babble.range);
    babble.declination = fields.Number("declination", babble.declination);
    babble.consonants = fields.Number("consonants", babble.consonants);
    babble.vowels = fields.Text("vowels", babble.vowels);
    // Breath here and jitter below use defaults of their own, 0.3 and 8, in place of the Layer
    // defaults of 0.1 and 0 that a voice gets.
    layer.breath = fields.Number("breath", 0.3f);
    layer.formantScale = fields.Number("formant", layer.formantScale);
    layer.rough = fields.Number("rough", layer.rough);
    layer.jitter = fields.Number("jitter", 8.0f);
    ReadVibrato(fields, layer);
    // Relies on ReadLayer having read the duration already. Its default of -1 fails this test, so
    // leaving the field out is an error too.
    if (layer.duration <= 0.0f) fields.Fail("a babble needs a duration");
}

// Reads the common fields first, then those of the layer's kind, then the processing. The kind's
// readers depend on that order, since some of them check the duration or the envelope.
Layer ReadLayer(const json& value, const std::string& where) {
    Fields fields(value, where);
    Layer layer;
    layer.where = where;
    layer.kind = ReadKind(fields.Text("type", "tone"), fields.Where("type"));
    layer.at = fields.Number("at", 0.0f);
    // The -1 marks a duration that was not given, which the checks for pulses and babble below
    // look for.
    layer.duration = fields.Number("duration", -1.0f);
    layer.gainDb = fields.Number("gain", 0.0f);
    layer.pan = fields.Number("pan", 0.0f);
    layer.seed = static_cast<std::uint64_t>(fields.Number("seed", 0.0f));
    if (const json* envelope = fields.Find("env"))
        layer.envelope = ReadEnvelope(*envelope, fields.Where("env"));
    // Only the fields of the chosen kind are asked for, so one that belongs to another kind is
    // refused at Finish: "duty" on a noise layer is an unknown field. The same key can also mean
    // different things, as "jitter" does for pulses and for a voice.
    switch (layer.kind) {
        case Layer::Kind::Tone:
            layer.wave = ReadWave(fields.Text("wave", "sine"), fields.Where("wave"));
            layer.frequency = CurveField(fields, "freq", layer.frequency, true);
            layer.detune = ReadList<float>(fields.Find("detune"), fields.Where("detune"),
                                           [](const json& v, const std::string& w) {
                                               if (!v.is_number()) throw RecipeError(w + ": expected cents");
                                               return v.get<float>();
                                           });
            layer.duty = fields.Number("duty", layer.duty);
            ReadVibrato(fields, layer);
            break;
        case Layer::Kind::Noise:
            layer.color = ReadColor(fields.Text("color", "white"), fields.Where("color"));
            break;
        case Layer::Kind::Impulse:
            layer.color = ReadColor(fields.Text("color", "white"), fields.Where("color"));
            layer.burst = fields.Number("burst", 0.0f);
            break;
        case Layer::Kind::Pulses:
            // Pulses repeat for as long as the layer holds, so something has to bound them. An env
            // object with attack and decay does not count, because it sets no points.
            if (layer.duration < 0.0f && layer.envelope.points.empty())
                fields.Fail("pulses need a duration or env points");
            layer.color = ReadColor(fields.Text("color", "white"), fields.Where("color"));
            layer.rate = CurveField(fields, "rate", layer.rate, true);
            layer.timingJitter = fields.Number("jitter", 0.0f);
            layer.accent = fields.Number("accent", 0.0f);
            layer.burst = fields.Number("burst", 0.0f);
            break;
        case Layer::Kind::Voice:
            ReadVoice(fields, layer);
            break;
        case Layer::Kind::Babble:
            ReadBabble(fields, layer);
            break;
        case Layer::Kind::Sequence:
            ReadSequence(fields, layer);
            break;
    }
    ReadProcessing(fields, layer);
    // Has to follow ReadProcessing, or valid fields such as "filters" or "drive" would be reported
    // as unknown.
    fields.Finish();
    return layer;
}

// Reads the fields of one effect, chosen by its type. Members that belong to other types keep
// their defaults, and their fields are refused by Finish.
EffectSpec ReadEffect(const json& value, const std::string& where) {
    Fields fields(value, where);
    EffectSpec effect;
    const std::string type = fields.Text("type", "");
    if (type == "reverb") {
        effect.kind = EffectSpec::Kind::Reverb;
        effect.room = fields.Number("room", effect.room);
        effect.damp = fields.Number("damp", effect.damp);
        effect.width = fields.Number("width", effect.width);
        effect.predelay = fields.Number("predelay", effect.predelay);
        effect.wet = fields.Number("wet", effect.wet);
        effect.dry = fields.Number("dry", effect.dry);
    } else if (type == "drive") {
        effect.kind = EffectSpec::Kind::Drive;
        effect.drive = fields.Number("amount", effect.drive);
    } else if (type == "delay") {
        effect.kind = EffectSpec::Kind::Delay;
        effect.delay = fields.Number("time", effect.delay);
        effect.feedback = fields.Number("feedback", effect.feedback);
        effect.wet = fields.Number("wet", effect.wet);
    } else {
        // A name that is none of the three above is taken as a filter type, so {"type": "lowpass",
        // "freq": 800} is an effect in itself. A misspelt "reverb" therefore ends as an unknown
        // filter type.
        effect.kind = EffectSpec::Kind::Filter;
        effect.filter.type = ReadFilterType(type, where);
        ReadFilterShape(fields, effect.filter);
    }
    fields.Finish();
    return effect;
}

// Reads one output sound with its checks. The name comes first because later messages quote it.
Sound ReadSound(const json& value, const std::string& where) {
    Fields fields(value, where);
    Sound sound;
    sound.name = fields.Text("name", "");
    if (sound.name.empty()) fields.Fail("a sound needs a name");
    // Used for the sound's own checks and as the prefix for its layers and effects, giving
    // "a.json: sounds[0] 'door'.layers[1]".
    const std::string at = where + " '" + sound.name + "'";
    sound.format = fields.Text("format", sound.format);
    if (sound.format != "wav" && sound.format != "ogg") throw RecipeError(at + ": format is wav or ogg");
    // Number works in float, so the int default goes through it and back; 44100 survives that
    // exactly. Fractions are cut off.
    sound.sampleRate = static_cast<int>(fields.Number("rate", static_cast<float>(sound.sampleRate)));
    sound.channels = static_cast<int>(fields.Number("channels", static_cast<float>(sound.channels)));
    if (sound.channels != 1 && sound.channels != 2) throw RecipeError(at + ": channels is 1 or 2");
    sound.length = fields.Number("length", 0.0f);
    if (sound.length <= 0.0f) throw RecipeError(at + ": a sound needs a length");
    sound.loop = fields.Flag("loop", false);
    sound.tail = fields.Number("tail", sound.tail);
    sound.peakDb = fields.Number("peak", sound.peakDb);
    // Exactly -1 passes and -0.5 does not, which keeps some headroom below full scale.
    if (sound.peakDb > -1.0f) throw RecipeError(at + ": peak stays at -1 dBFS or below");
    sound.fadeIn = fields.Number("fadeIn", 0.0f);
    sound.fadeOut = fields.Number("fadeOut", 0.0f);
    sound.oggQuality = fields.Number("quality", sound.oggQuality);
    sound.seed = static_cast<std::uint64_t>(fields.Number("seed", 1.0f));
    sound.layers = ReadList<Layer>(fields.Find("layers"), at + ".layers", ReadLayer);
    if (sound.layers.empty()) throw RecipeError(at + ": a sound needs layers");
    sound.effects = ReadList<EffectSpec>(fields.Find("effects"), at + ".effects", ReadEffect);
    fields.Finish();
    return sound;
}

}  // namespace

// The top level must be an object, and "sounds" is its only accepted field. The result is never
// empty.
std::vector<Sound> ReadRecipe(const json& value, const std::string& where) {
    Fields fields(value, where);
    std::vector<Sound> sounds = ReadList<Sound>(fields.Find("sounds"), where + ": sounds", ReadSound);
    // Runs before the check for an empty list, so a misspelt "sounds" is reported as an unknown
    // field and not as a recipe without sounds.
    fields.Finish();
    if (sounds.empty()) throw RecipeError(where + ": no sounds");
    return sounds;
}

// Opens and parses the file, turning parse errors into RecipeError with the full path in front.
// Past that point the messages start with the bare file name.
std::vector<Sound> ReadRecipeFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw RecipeError(path.string() + ": cannot open");
    json value;
    try {
        in >> value;
    } catch (const json::exception& error) {
        throw RecipeError(path.string() + ": " + error.what());
    }
    return ReadRecipe(value, path.filename().string());
}

}  // namespace soundsynth
