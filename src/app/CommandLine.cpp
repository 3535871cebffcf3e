/*
 * Wraps a CLI11 parser so that flags are bound to targets or readers and a failure leaves one
 * message. The methods for single values narrow down to Value and then Values, whose readers
 * return an empty string when the text is good. Parse refuses values on plain flags, runs the
 * parser, and then looks at leftover arguments, required positionals, refused pairs and output
 * paths, stopping at the first problem. Flags have to be registered before Parse, which works from
 * the lists the registration methods fill.
 */
#include "app/CommandLine.h"

#include "app/OutputFile.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace discturf {

namespace {

// Digits with an optional minus: a whole number, if maybe not one in range.
bool LooksWhole(const std::string& text) {
    // Finds the first character that is not a minus: "-5" passes with one, while "--5", "-" and an
    // empty text fail.
    const auto digits = std::find_if(text.begin(), text.end(), [](char c) { return c != '-'; });
    return digits - text.begin() <= 1 && digits != text.end() &&
           std::all_of(digits, text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Writes out only on success, which is an empty result. The whole text must be used up, so "12x"
// is refused for its form, while 99 with a maximum of 10 is refused for its range. A negative
// number for an unsigned T does not parse, but LooksWhole still gives it the range message.
template <class T> std::string ReadWhole(const std::string& text, T min, T max, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec == std::errc() && ptr == end && value >= min && value <= max) {
        out = value;
        return {};
    }
    if (LooksWhole(text)) return fmt::format("{} is out of range ({} to {})", text, min, max);
    return fmt::format("expected a whole number from {} to {}, not '{}'", min, max, text);
}

template <class T> std::string ReadReal(const std::string& text, T min, T max, bool minExcluded, T& out) {
    const std::string range =
        minExcluded ? fmt::format("above {}, at most {}", min, max) : fmt::format("{} to {}", min, max);
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A number too large for T, such as 1e999, still counts as a number, so the user is told about
    // the range and not about the form. The words "inf" and "nan" do parse, and isfinite turns
    // them away.
    const bool number = ptr == end && !text.empty() &&
                        (ec == std::errc::result_out_of_range || (ec == std::errc() && std::isfinite(value)));
    if (!number)
        return fmt::format("expected a number {}{}, not '{}'", minExcluded ? "" : "from ", range, text);
    if (ec != std::errc() || value < min || value > max || (minExcluded && value == min))
        return fmt::format("{} is out of range ({})", text, range);
    out = value;
    return {};
}

// Joins the words for a message: a, b and c become "a, b or c", and a single word stands alone.
std::string Alternatives(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? " or " : ", ") + words[i];
    return text;
}

} // namespace

CommandLine::CommandLine() : app_(std::make_unique<CLI::App>()) {
    // Unknown arguments must not make the parser throw, because Leftover words the message for
    // them after the parse.
    app_->allow_extras();
    // --help wins over every other flag's error, so it is the first callback to run.
    app_->set_help_flag();
    app_->add_flag_callback("-h,--help", [] { throw CLI::CallForHelp(); });
}

// Defined here because deleting the parser needs the full CLI::App type, which the header only
// declares.
CommandLine::~CommandLine() = default;

const char* CommandLine::Version() {
    return DISCTURF_VERSION;
}

void CommandLine::AcceptVersion() {
    app_->set_version_flag("--version", Version());
}

// The name is also kept for ValueOnAFlag, which has to spot "--name=value" before the parser
// accepts it.
void CommandLine::Flag(const std::string& name, bool& target) {
    app_->add_flag(name, target)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    flags_.push_back(name);
}

// Stores needs for MissingValue as well, which covers the case where the parser itself runs out of
// values before take is called.
void CommandLine::Values(const std::string& name, int count, const std::string& needs, Reader read) {
    needs_[name] = needs;
    const std::string missing = fmt::format("{} needs {}", name, needs);
    // Each time the flag is given it needs its count of good values; the last time counts.
    const auto take = [name, count, missing, read](const Args& values) {
        // Values of a repeated flag arrive in one list. With a count of 2, a flag given twice
        // brings 4 values, read as two pairs; a total of 3 would be refused.
        if (values.empty() || values.size() % static_cast<std::size_t>(count) != 0)
            throw CLI::ValidationError(missing);
        for (auto group = values.begin(); group != values.end(); group += count)
            if (const std::string problem = read(Args(group, group + count)); !problem.empty())
                throw CLI::ValidationError(name, problem);
    };
    // Without the ban on extra arguments, the flag could swallow a positional that follows its own
    // values.
    app_->add_option_function<Args>(name, take)
        ->expected(count)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

void CommandLine::Value(const std::string& name, const std::string& needs,
                        std::function<std::string(const std::string&)> read) {
    Values(name, 1, "a value (" + needs + ")", [read](const Args& values) { return read(values.front()); });
}

void CommandLine::Text(const std::string& name, std::string& target, const std::string& what) {
    Value(name, what, [&target, what](const std::string& v) -> std::string {
        if (v.empty()) return "expected " + what + ", not an empty text";
        target = v;
        return {};
    });
}

// The callback runs during Parse, once for each time the flag is given, so it may already have run
// when a later check makes Parse return Bad.
void CommandLine::Choice(const std::string& name, const std::vector<std::string>& choices,
                         std::function<void(const std::string&)> chosen) {
    const std::string list = Alternatives(choices);
    Value(name, list, [choices, list, chosen](const std::string& v) -> std::string {
        if (std::find(choices.begin(), choices.end(), v) == choices.end())
            return fmt::format("expected {}, not '{}'", list, v);
        chosen(v);
        return {};
    });
}

void CommandLine::Whole(const std::string& name, int& target, int min, int max) {
    Value(name, fmt::format("a whole number from {} to {}", min, max),
          [&target, min, max](const std::string& v) { return ReadWhole(v, min, max, target); });
}

void CommandLine::Whole(const std::string& name, std::uint64_t& target, std::uint64_t min,
                        std::uint64_t max) {
    Value(name, fmt::format("a whole number from {} to {}", min, max),
          [&target, min, max](const std::string& v) { return ReadWhole(v, min, max, target); });
}

void CommandLine::Real(const std::string& name, std::optional<float>& target, float min, float max) {
    Value(name, fmt::format("a number from {} to {}", min, max), [&target, min, max](const std::string& v) {
        // Read into a local first, so the optional stays unset when the flag is missing or its
        // value is bad.
        float value = 0;
        std::string problem = ReadReal(v, min, max, false, value);
        if (problem.empty()) target = value;
        return problem;
    });
}

void CommandLine::Real(const std::string& name, double& target, double min, double max, bool minExcluded) {
    Value(name,
          minExcluded ? fmt::format("a number above {}, at most {}", min, max)
                      : fmt::format("a number from {} to {}", min, max),
          [&target, min, max, minExcluded](const std::string& v) {
              return ReadReal(v, min, max, minExcluded, target);
          });
}

// Going through Text already refuses an empty path. A pointer to the target is kept because the
// path is known only after parsing, when AfterParse checks it.
void CommandLine::OutputFile(const std::string& name, std::string& target) {
    Text(name, target, "a file path");
    outputs_.emplace_back(name, &target);
}

// The parser is not told that the value is required; AfterParse tests whether the target is still
// empty. A required target must therefore start out empty.
void CommandLine::Positional(const std::string& what, std::string& target, bool required) {
    app_->add_option(what, target);
    positionals_.push_back({what, &target, required});
}

void CommandLine::Refuse(const std::string& flag, const std::string& other, const std::string& reason) {
    refusals_.push_back({flag, other, reason});
}

CommandLine::Outcome CommandLine::Parse(const Args& args) {
    error_ = ValueOnAFlag(args);
    if (!error_.empty()) return Outcome::Bad;
    // CLI11 takes a vector of arguments in reverse order, last one first.
    Args reversed(args.rbegin(), args.rend());
    try {
        app_->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return Outcome::Help;
    } catch (const CLI::CallForVersion&) {
        return Outcome::Version;
    } catch (const CLI::ArgumentMismatch& e) {
        // This catch must stand before the one for ParseError, its base class, or it would never
        // be reached.
        error_ = MissingValue(args);
        if (error_.empty()) error_ = e.what();
        return Outcome::Bad;
    } catch (const CLI::ParseError& e) {
        error_ = e.what();
        return Outcome::Bad;
    }
    error_ = Leftover(app_->remaining());
    if (error_.empty()) error_ = AfterParse();
    return error_.empty() ? Outcome::Run : Outcome::Bad;
}

// The name must be a registered one, since CLI11 throws for an option it does not know. That holds
// for both names passed to Refuse too.
bool CommandLine::Given(const std::string& name) const {
    return app_->count(name) > 0;
}

// CLI11 would read "--autoplay=no" as false; a flag is only ever given or not.
std::string CommandLine::ValueOnAFlag(const Args& args) const {
    for (const std::string& arg : args)
        for (const std::string& flag : flags_)
            if (arg.starts_with(flag + "=")) return fmt::format("{} takes no value, not '{}'", flag, arg);
    return {};
}

// A flag runs short of values only at the end of the arguments, so the flag is the last one.
std::string CommandLine::MissingValue(const Args& args) const {
    if (args.empty()) return {};
    // Cuts off "=value" to get the bare flag name. If the last argument is no known flag, as the 7
    // in "--arena 7", the result is empty and Parse falls back on the parser's own text.
    const std::string flag = args.back().substr(0, args.back().find('='));
    const auto needs = needs_.find(flag);
    return needs == needs_.end() ? std::string() : fmt::format("{} needs {}", flag, needs->second);
}

std::string CommandLine::Leftover(const std::vector<std::string>& remaining) const {
    if (remaining.empty()) return {};
    const std::string& first = remaining.front();
    // A lone "-" is reported as an argument, not as an option. Only the first leftover is named.
    if (first.size() > 1 && first[0] == '-') return fmt::format("unknown option '{}'", first);
    return fmt::format("unexpected argument '{}'", first);
}

std::string CommandLine::AfterParse() const {
    for (const PositionalValue& p : positionals_)
        if (p.required && p.target->empty()) return fmt::format("no {} given", p.what);
    for (const Refusal& r : refusals_)
        if (Given(r.flag) && Given(r.other))
            return fmt::format("{} cannot be used with {}: {}", r.flag, r.other, r.reason);
    // Only paths whose flag was given are checked, so a default path in a target is not tested
    // here.
    for (const auto& [name, path] : outputs_)
        if (Given(name))
            if (const std::string problem = OutputFile::Problem(*path); !problem.empty())
                return fmt::format("{}: cannot write '{}': {}", name, *path, problem);
    return {};
}

} // namespace discturf
