/*
 * Turns recipe text into a Recipe in one pass from top to bottom, then checks the result as a
 * whole. Parse cuts the text into lines and passes each non-empty one to Statement, which handles
 * it or, while an instrument block is open, routes it to InstrumentStatement. Because nothing is
 * read ahead, a tempo must come before the first beat-based time, and an instrument must be closed
 * before a note names it. Rules that depend on several lines, such as a loop needing a length,
 * wait for Finish. Faults are thrown as RecipeError, so a partial recipe is not returned.
 */
#include "sfxsynth/RecipeParser.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

#include "sfxsynth/RecipeError.h"

namespace sfxsynth {

namespace {

// Bounds both the `length` statement and the end of each note's gate.
constexpr double kMaxClipSeconds = 60.0;
// Limits for frequencies written in hertz: pitches such as 440hz, an oscillator's hz= and filter
// cutoffs.
constexpr double kMinHz = 10.0;
constexpr double kMaxHz = 20000.0;

// The text must be longer than the suffix, so a bare unit such as "hz" does not match.
bool endsWith(const std::string& text, std::string_view suffix) {
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Default stream formatting drops trailing zeros, so messages show 60 and not 60.000000.
std::string format(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Parses the whole of `text` as a number from min to max, both included. from_chars ignores the
// locale but rejects a leading '+', hence the manual skip; the end check rejects leftovers as in
// "5x".
double number(const RecipeLine& line, std::string_view text, const std::string& what, double min,
              double max) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0.0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size() || digits.empty()) {
        line.Fail(what + ": '" + std::string(text) + "' is not a number");
    }
    // from_chars also accepts "inf" and "nan", and a NaN would slip through both range
    // comparisons, so finiteness is tested as well.
    if (!std::isfinite(value) || value < min || value > max) {
        line.Fail(what + " must be between " + format(min) + " and " + format(max) + ", not " +
                  std::string(text));
    }
    return value;
}

// Asking through Option also marks the key as taken, which RecipeLine::Finish needs to accept it.
// The fallback is returned without a range check.
double optionNumber(RecipeLine& line, const std::string& key, double fallback, double min,
                    double max) {
    auto text = line.Option(key);
    return text ? number(line, *text, key, min, max) : fallback;
}

bool hasHzUnit(const std::string& text) {
    return endsWith(text, "hz") || endsWith(text, "Hz");
}

double frequency(const RecipeLine& line, const std::string& text, const std::string& what) {
    std::string_view digits = text;
    if (hasHzUnit(text)) digits.remove_suffix(2);
    return number(line, digits, what, kMinHz, kMaxHz);
}

// Reads a value such as 440hz directly, or a note name as letter, accidentals and octave. Names
// become MIDI numbers, where A4 is 69 and tuned to 440 Hz: F#4 is 5 + 1 = 6 semitones above C, so
// 12 * 5 + 6 = 66 and 440 * 2^(-3/12) is about 370 Hz.
double pitch(const RecipeLine& line, const std::string& text) {
    if (hasHzUnit(text)) return frequency(line, text, "pitch");
    // Counted from C because octave numbers change at C, which puts A and B at the top of their
    // octave.
    static constexpr int kLetterSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        line.Fail("'" + text + "' is not a pitch (write a note such as C5, F#4, Bb3 or 440hz)");
    }
    int semitone = kLetterSemitones[text[0] - 'A'];
    std::size_t i = 1;
    // Accidentals add up, so several may follow one letter. Only a lowercase b is a flat; an
    // uppercase B is a note letter.
    for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) {
        semitone += text[i] == '#' ? 1 : -1;
    }
    int octave = 0;
    auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), octave);
    // The octave is required and must end the text, so both F# and C4x fail.
    if (i == text.size() || error != std::errc{} || end != text.data() + text.size() ||
        octave < 0 || octave > 9) {
        line.Fail("'" + text + "' is not a pitch (write a note such as C5, F#4, Bb3 or 440hz)");
    }
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Fail never returns, so no value is needed after the last test.
Waveform waveform(const RecipeLine& line, const std::string& text) {
    if (text == "sine") return Waveform::Sine;
    if (text == "triangle") return Waveform::Triangle;
    if (text == "saw") return Waveform::Saw;
    if (text == "square") return Waveform::Square;
    if (text == "noise") return Waveform::Noise;
    line.Fail("unknown waveform '" + text + "' (sine, triangle, saw, square, noise)");
}

FilterMode filterMode(const RecipeLine& line, const std::string& text) {
    if (text == "lowpass") return FilterMode::Lowpass;
    if (text == "highpass") return FilterMode::Highpass;
    if (text == "bandpass") return FilterMode::Bandpass;
    line.Fail("unknown filter '" + text + "' (lowpass, highpass, bandpass)");
}

bool isName(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        // The cast matters: std::isalnum is undefined for negative char values, which bytes
        // outside ASCII can have.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

}  // namespace

Recipe RecipeParser::Parse(std::string_view text, const std::string& sourceName) {
    RecipeParser parser(sourceName);
    int lineNumber = 0;
    std::size_t begin = 0;
    // Includes begin == size, so empty text still counts as one line and Finish gets a usable line
    // number for its errors.
    while (begin <= text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        ++lineNumber;
        RecipeLine line(parser.source_, lineNumber, text.substr(begin, end - begin));
        if (!line.Empty()) parser.Statement(line);
        begin = end + 1;
    }
    parser.Finish(lineNumber);
    // recipe_ is a member and not a local variable, so without the move it would be copied.
    return std::move(parser.recipe_);
}

// An accepted statement passes through line.Finish(), which rejects options its branch did not ask
// for. A new option must therefore be queried in its branch before it can be used in a recipe.
void RecipeParser::Statement(RecipeLine& line) {
    const std::string& keyword = line.Keyword();
    // While a block is open every line belongs to it, so a forgotten 'end' surfaces at the next
    // statement, such as `note`, that is not allowed inside an instrument.
    if (open_) {
        if (keyword == "end") {
            line.AllowValues(0);
            line.Finish();
            FinishInstrument(line);
            return;
        }
        InstrumentStatement(line, *open_);
        line.Finish();
        return;
    }
    if (keyword == "length") {
        line.AllowValues(1);
        if (recipe_.length) line.Fail("'length' is given twice");
        double seconds = Time(line, line.Value(0, "a time"), "length");
        // Time rejects negative values but lets 0 through, so 0 is caught here.
        if (seconds <= 0.0 || seconds > kMaxClipSeconds) {
            line.Fail("length must be above 0 and at most 60 s");
        }
        recipe_.length = seconds;
    } else if (keyword == "loop") {
        line.AllowValues(0);
        recipe_.loop = true;
        loopLine_ = line.Line();
    } else if (keyword == "stereo") {
        line.AllowValues(0);
        recipe_.stereo = true;
    } else if (keyword == "tempo") {
        line.AllowValues(1);
        if (tempo_) line.Fail("'tempo' is given twice");
        tempo_ = number(line, line.Value(0, "beats per minute"), "tempo", 20.0, 400.0);
    } else if (keyword == "seed") {
        line.AllowValues(1);
        // The upper limit fits in 32 bits, and the cast drops any fraction.
        recipe_.seed =
            static_cast<std::uint32_t>(number(line, line.Value(0, "a number"), "seed", 0, 1e9));
    } else if (keyword == "room") {
        line.AllowValues(0);
        // The current value is the fallback, so a second `room` line changes only the options it
        // names; `echo` works the same way.
        recipe_.room.size = optionNumber(line, "size", recipe_.room.size, 0.0, 1.0);
        recipe_.room.damp = optionNumber(line, "damp", recipe_.room.damp, 0.0, 1.0);
    } else if (keyword == "echo") {
        line.AllowValues(0);
        if (auto text = line.Option("time")) {
            recipe_.echo.time = Time(line, *text, "echo time");
            if (recipe_.echo.time <= 0.001 || recipe_.echo.time > 2.0) {
                line.Fail("echo time must be above 1 ms and at most 2 s");
            }
        }
        recipe_.echo.feedback = optionNumber(line, "feedback", recipe_.echo.feedback, 0.0, 0.9);
        recipe_.echo.damp = optionNumber(line, "damp", recipe_.echo.damp, 0.0, 1.0);
    } else if (keyword == "instrument") {
        line.AllowValues(1);
        const std::string& name = line.Value(0, "a name");
        if (!isName(name)) line.Fail("'" + name + "' is not a name (letters, digits, _ and -)");
        for (const Instrument& existing : recipe_.instruments) {
            if (existing.name == name) line.Fail("instrument '" + name + "' is defined twice");
        }
        // The instrument stays in open_ and out of the list until 'end', so notes cannot refer to
        // it before then.
        open_ = Instrument{};
        open_->name = name;
        openLine_ = line.Line();
    } else if (keyword == "note" || keyword == "drone") {
        Note(line);
    } else if (keyword == "seq") {
        Sequence(line);
    } else if (keyword == "end") {
        line.Fail("'end' without an 'instrument' to close");
    } else {
        line.Fail("unknown statement '" + keyword + "'");
    }
    line.Finish();
}

// `osc` and `filter` lines append to their lists in order, while the others overwrite settings.
// `env` and `send` keep the current value of options that are not named; `sweep`, `vibrato` and
// `tremolo` reset such options to the defaults given here, except that `sweep` insists on time=.
void RecipeParser::InstrumentStatement(RecipeLine& line, Instrument& instrument) {
    const std::string& keyword = line.Keyword();
    if (keyword == "osc") {
        line.AllowValues(1);
        Instrument::Oscillator osc;
        osc.wave = waveform(line, line.Value(0, "a waveform"));
        osc.level = optionNumber(line, "level", osc.level, 0.0, 4.0);
        osc.ratio = optionNumber(line, "ratio", osc.ratio, 0.01, 64.0);
        osc.semitones = optionNumber(line, "semi", osc.semitones, -48.0, 48.0);
        osc.width = optionNumber(line, "width", osc.width, 0.05, 0.95);
        if (auto hz = line.Option("hz")) osc.fixedHz = frequency(line, *hz, "hz");
        if (auto decay = line.Option("decay")) osc.decay = Time(line, *decay, "decay");
        instrument.oscillators.push_back(osc);
    } else if (keyword == "env") {
        line.AllowValues(0);
        Instrument::Envelope& env = instrument.envelope;
        if (auto text = line.Option("attack")) env.attack = Time(line, *text, "attack");
        if (auto text = line.Option("decay")) env.decay = Time(line, *text, "decay");
        if (auto text = line.Option("release")) env.release = Time(line, *text, "release");
        env.sustain = optionNumber(line, "sustain", env.sustain, 0.0, 1.0);
    } else if (keyword == "sweep") {
        line.AllowValues(0);
        instrument.sweep.from = optionNumber(line, "from", 0.0, -48.0, 48.0);
        instrument.sweep.to = optionNumber(line, "to", 0.0, -48.0, 48.0);
        auto text = line.Option("time");
        if (!text) line.Fail("'sweep' needs time=");
        instrument.sweep.time = Time(line, *text, "sweep time");
    } else if (keyword == "vibrato" || keyword == "tremolo") {
        line.AllowValues(0);
        Instrument::Lfo& lfo = keyword == "vibrato" ? instrument.vibrato : instrument.tremolo;
        lfo.rate = optionNumber(line, "rate", 5.0, 0.01, 100.0);
        lfo.depth = optionNumber(line, "depth", 0.0, 0.0, keyword == "vibrato" ? 12.0 : 1.0);
    } else if (keyword == "filter") {
        line.AllowValues(2);
        Instrument::Filter filter;
        filter.mode = filterMode(line, line.Value(0, "a filter type"));
        filter.cutoff = frequency(line, line.Value(1, "a cutoff frequency"), "cutoff");
        // Start and end agree unless to= is given, so by default the cutoff does not glide. time=
        // is asked for only together with to=; on its own it stays untaken and the line is
        // rejected.
        filter.cutoffEnd = filter.cutoff;
        if (auto to = line.Option("to")) {
            filter.cutoffEnd = frequency(line, *to, "to");
            auto text = line.Option("time");
            if (!text) line.Fail("a filter glide with to= needs time=");
            filter.sweepTime = Time(line, *text, "filter time");
        }
        filter.q = optionNumber(line, "q", filter.q, 0.3, 20.0);
        instrument.filters.push_back(filter);
    } else if (keyword == "level") {
        line.AllowValues(1);
        double decibels = number(line, line.Value(0, "a level in dB"), "level", -60.0, 24.0);
        // Converts decibels to an amplitude factor: 0 dB gives 1 and -6 dB gives about 0.5.
        instrument.gain = std::pow(10.0, decibels / 20.0);
    } else if (keyword == "pan") {
        line.AllowValues(1);
        instrument.pan = number(line, line.Value(0, "a position"), "pan", -1.0, 1.0);
    } else if (keyword == "send") {
        line.AllowValues(0);
        instrument.reverbSend = optionNumber(line, "reverb", instrument.reverbSend, 0.0, 1.0);
        instrument.echoSend = optionNumber(line, "echo", instrument.echoSend, 0.0, 1.0);
    } else if (keyword == "pitch") {
        line.AllowValues(1);
        instrument.defaultFrequency = pitch(line, line.Value(0, "a pitch"));
    } else {
        line.Fail("'" + keyword + "' cannot appear inside instrument '" + instrument.name +
                  "' (missing 'end'?)");
    }
}

void RecipeParser::FinishInstrument(const RecipeLine& line) {
    if (open_->oscillators.empty()) line.Fail("instrument '" + open_->name + "' has no 'osc'");
    recipe_.instruments.push_back(std::move(*open_));
    // A moved-from optional still holds a value, so this reset is what ends the block and sends
    // later lines back to the top-level statements.
    open_.reset();
}

void RecipeParser::Note(RecipeLine& line) {
    line.AllowValues(2);
    std::size_t index = InstrumentIndex(line, line.Value(0, "an instrument"));
    Recipe::Note note;
    note.instrument = index;
    note.frequency = line.ValueCount() > 1 ? pitch(line, line.Value(1, "a pitch"))
                                           : recipe_.instruments[index].defaultFrequency;
    note.drone = line.Keyword() == "drone";
    // Without a duration a note is held until its attack and decay have played out.
    const Instrument::Envelope& env = recipe_.instruments[index].envelope;
    note.gate = env.attack + env.decay;
    // A drone does not ask for at= or dur=, so either one on a `drone` line is reported as an
    // unknown option.
    if (!note.drone) {
        if (auto text = line.Option("at")) note.start = Time(line, *text, "at");
        if (auto text = line.Option("dur")) note.gate = Time(line, *text, "dur");
    }
    note.velocity = optionNumber(line, "vel", 1.0, 0.0, 2.0);
    AddNote(line.Line(), note);
}

// Works in two stages: the steps are first gathered as Played entries on a whole-number grid, then
// turned into notes. A '-' can still lengthen the latest entry, so gates are worked out only after
// the walk.
void RecipeParser::Sequence(RecipeLine& line) {
    line.AllowValues(1);
    std::size_t index = InstrumentIndex(line, line.Value(0, "an instrument"));
    auto stepText = line.Option("step");
    if (!stepText) line.Fail("'seq' needs step= (for example step=1/8)");
    double step = Time(line, *stepText, "step");
    if (step <= 0.0) line.Fail("step must be above 0");
    double start = 0.0;
    if (auto text = line.Option("at")) start = Time(line, *text, "at");
    double velocity = optionNumber(line, "vel", 1.0, 0.0, 2.0);
    double gate = optionNumber(line, "gate", 0.9, 0.05, 1.0);
    int repeat = static_cast<int>(optionNumber(line, "repeat", 1, 1, 256));
    if (!line.HasSteps()) line.Fail("'seq' needs its steps after ':'");
    const std::vector<std::string>& steps = line.TakeSteps();
    if (steps.empty()) line.Fail("'seq' has no steps after ':'");

    // Bar lines are checked only when the step divides a 4/4 bar into whole steps.
    std::optional<int> stepsPerBar;
    if (tempo_) {
        // At tempo 120 a step of 1/8 lasts 0.25 s, so a bar holds 4 * 60 / 120 / 0.25 = 8 steps.
        // The tolerance absorbs floating-point error from the divisions.
        double perBar = 4.0 * 60.0 / *tempo_ / step;
        if (std::abs(perBar - std::round(perBar)) < 1e-6) {
            stepsPerBar = static_cast<int>(std::lround(perBar));
        }
    }
    // One note or chord on the step grid: `first` is its step counted from the start of the
    // sequence, `length` the number of steps it lasts, holds included.
    struct Played {
        std::vector<double> frequencies;
        int first = 0;
        int length = 1;
        double velocity = 1.0;
    };
    std::vector<Played> played;
    // Runs on through all repeats, so that each pass is placed after the one before.
    int position = 0;
    int barStart = 0;
    int bar = 1;
    bool barLines = false;
    bool holding = false;
    // Ends the current bar and checks its step count if bar lines are in use. An empty bar neither
    // fails nor advances the number, so a leading '|', or one at the very end of a pass, is
    // harmless.
    auto closeBar = [&] {
        int count = position - barStart;
        if (barLines && count > 0 && count != *stepsPerBar) {
            line.Fail("bar " + std::to_string(bar) + " has " + std::to_string(count) +
                      " steps, a bar of this step has " + std::to_string(*stepsPerBar));
        }
        if (count > 0) ++bar;
        barStart = position;
    };
    for (int pass = 0; pass < repeat; ++pass) {
        for (const std::string& token : steps) {
            if (token == "|") {
                if (!stepsPerBar) line.Fail("'|' needs a tempo and a step that divides the bar");
                // Set before closing, so that the bar in front of the first '|' is checked too. A
                // sequence without any '|' is not checked.
                barLines = true;
                closeBar();
            } else if (token == ".") {
                ++position;
                holding = false;
            } else if (token == "-") {
                // A rest clears `holding`, so '-' right after '.' is an error. While it is set,
                // `played` has an entry and back() is valid.
                if (!holding) line.Fail("'-' holds a note, but no note comes before it");
                ++played.back().length;
                ++position;
            } else {
                Played p;
                p.first = position;
                std::string chord = token;
                if (auto at = chord.find('@'); at != std::string::npos) {
                    p.velocity = number(line, chord.substr(at + 1), "step velocity", 0.0, 2.0);
                    chord.resize(at);
                }
                std::size_t begin = 0;
                // Includes begin == size, so an empty chord or a trailing '+' yields an empty
                // part, which pitch rejects.
                while (begin <= chord.size()) {
                    std::size_t plus = std::min(chord.find('+', begin), chord.size());
                    std::string part = chord.substr(begin, plus - begin);
                    p.frequencies.push_back(part == "x"
                                                ? recipe_.instruments[index].defaultFrequency
                                                : pitch(line, part));
                    begin = plus + 1;
                }
                played.push_back(std::move(p));
                ++position;
                holding = true;
            }
        }
        // The end of a pass also closes a bar, so with bar lines in use no bar can run on into the
        // next repeat.
        closeBar();
    }
    for (const Played& p : played) {
        for (double frequency : p.frequencies) {
            Recipe::Note note;
            note.instrument = index;
            note.start = start + p.first * step;
            note.frequency = frequency;
            // With a step of 0.25 s, `C4 - -` has length 3, and the default gate of 0.9 holds it
            // for 3 * 0.25 * 0.9 = 0.675 s.
            note.gate = p.length * step * gate;
            note.velocity = velocity * p.velocity;
            AddNote(line.Line(), note);
        }
    }
}

// Runs after the last line because `loop` and `length` may stand below the notes they affect. The
// renderer relies on the loop check, since it reads a loop's length without testing for it.
void RecipeParser::Finish(int lastLine) {
    if (open_) {
        throw RecipeError(source_, openLine_, "instrument '" + open_->name + "' has no 'end'");
    }
    if (recipe_.notes.empty()) throw RecipeError(source_, lastLine, "the recipe plays no notes");
    if (recipe_.loop && !recipe_.length) {
        throw RecipeError(source_, loopLine_, "a loop needs a 'length'");
    }
    for (std::size_t i = 0; i < recipe_.notes.size(); ++i) {
        const Recipe::Note& note = recipe_.notes[i];
        if (note.drone && !recipe_.loop) {
            throw RecipeError(source_, noteLines_[i], "a drone plays only in a 'loop'");
        }
        if (note.start + note.gate > kMaxClipSeconds) {
            throw RecipeError(source_, noteLines_[i], "a note runs past 60 s");
        }
    }
    // Without a set length the clip grows to fit its notes, so no start can be too late.
    if (!recipe_.length) return;
    for (std::size_t i = 0; i < recipe_.notes.size(); ++i) {
        if (recipe_.notes[i].start >= *recipe_.length) {
            throw RecipeError(source_, noteLines_[i],
                              "a note starts at " + format(recipe_.notes[i].start) +
                                  " s, at or after the clip's end at " + format(*recipe_.length) +
                                  " s");
        }
    }
}

// Gives seconds from a fraction of a whole note, a count with a unit, or a plain number of
// seconds. A whole note is 4 beats: at tempo 120, 1/8 is 4 * 1 / 8 = 0.5 beats or 0.25 s, and 2bar
// is 8 beats or 4 s. Zero is allowed, so callers that need more must check.
double RecipeParser::Time(const RecipeLine& line, const std::string& text, const char* what) const {
    const std::string name = what;
    if (auto slash = text.find('/'); slash != std::string::npos) {
        double num = number(line, std::string_view(text).substr(0, slash), name, 0.0, 1e4);
        double den = number(line, std::string_view(text).substr(slash + 1), name + " (below the /)",
                            1.0, 1e4);
        return Beats(line, 4.0 * num / den);
    }
    auto withUnit = [&](std::string_view unit, double scale) -> std::optional<double> {
        if (!endsWith(text, unit)) return std::nullopt;
        return number(line, std::string_view(text).substr(0, text.size() - unit.size()), name, 0.0,
                      1e4) *
               scale;
    };
    // "ms" must be tried before "s", because 500ms ends in both.
    if (auto ms = withUnit("ms", 0.001)) return *ms;
    if (auto bars = withUnit("bar", 4.0)) return Beats(line, *bars);
    if (auto count = withUnit("b", 1.0)) return Beats(line, *count);
    if (auto seconds = withUnit("s", 1.0)) return *seconds;
    return number(line, text, name, 0.0, 1e4);
}

double RecipeParser::Beats(const RecipeLine& line, double count) const {
    if (!tempo_) line.Fail("beats, bars and note values need a 'tempo' line before them");
    return count * 60.0 / *tempo_;
}

std::size_t RecipeParser::InstrumentIndex(const RecipeLine& line, const std::string& name) const {
    for (std::size_t i = 0; i < recipe_.instruments.size(); ++i) {
        if (recipe_.instruments[i].name == name) return i;
    }
    line.Fail("no instrument named '" + name + "' is defined above");
}

// Notes are added only through here, which keeps noteLines_ parallel to recipe_.notes; Finish uses
// the shared index to name the line of a bad note.
void RecipeParser::AddNote(int line, const Recipe::Note& note) {
    recipe_.notes.push_back(note);
    noteLines_.push_back(line);
}

}  // namespace sfxsynth
