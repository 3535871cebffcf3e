// The flags of one program or command, read with CLI11. `--name value` and `--name=value` both
// work; the last of a repeated flag counts. Every bad flag ends the parse with one message that
// names the flag, the bad value and what is accepted (ranges with their real limits), and the
// files the program will write are checked before it runs, so a bad path fails at once.
// --help (or -h) wins over every other flag. The flag methods keep their targets and write them
// during Parse, so the targets must outlive it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace discturf {

class CommandLine {
public:
    enum class Outcome { Run, Help, Version, Bad };
    using Args = std::vector<std::string>;
    /// Takes a flag's values; returns what is wrong with them, or nothing when they are good.
    using Reader = std::function<std::string(const Args& values)>;

    CommandLine();
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    /// The project's version, as every program's --version prints it.
    static const char* Version();

    /// Accepts --version (Parse then returns Outcome::Version).
    void AcceptVersion();
    /// Set when given; takes no value.
    void Flag(const std::string& name, bool& target);
    /// A flag with `count` values; needs says what they are ("a file path") for the message
    /// when they are missing.
    void Values(const std::string& name, int count, const std::string& needs, Reader read);
    void Value(const std::string& name, const std::string& needs,
               std::function<std::string(const std::string&)> read);
    /// Any text but an empty one.
    void Text(const std::string& name, std::string& target, const std::string& what);
    /// One of choices, handed to chosen.
    void Choice(const std::string& name, const std::vector<std::string>& choices,
                std::function<void(const std::string&)> chosen);
    void Whole(const std::string& name, int& target, int min, int max);
    void Whole(const std::string& name, std::uint64_t& target, std::uint64_t min, std::uint64_t max);
    /// A finite number from min to max, or above min when minExcluded.
    void Real(const std::string& name, std::optional<float>& target, float min, float max);
    void Real(const std::string& name, double& target, double min, double max, bool minExcluded);
    /// A file the program writes: checked for writing after every other flag.
    void OutputFile(const std::string& name, std::string& target);
    /// A value without a flag; what names it in messages ("no recording given").
    void Positional(const std::string& what, std::string& target, bool required);
    /// flag and other given together fail with the reason why they do not go together.
    void Refuse(const std::string& flag, const std::string& other, const std::string& reason);

    /// Reads args (without the program name) into the targets.
    Outcome Parse(const Args& args);
    /// Why the last Parse returned Outcome::Bad: one line.
    const std::string& Error() const { return error_; }
    /// Whether the last Parse read the flag.
    bool Given(const std::string& name) const;

private:
    struct Refusal {
        std::string flag, other, reason;
    };
    struct PositionalValue {
        std::string what;
        std::string* target;
        bool required;
    };

    std::string ValueOnAFlag(const Args& args) const;
    std::string MissingValue(const Args& args) const;
    std::string Leftover(const std::vector<std::string>& remaining) const;
    std::string AfterParse() const;

    std::unique_ptr<CLI::App> app_;
    std::vector<std::string> flags_;
    std::map<std::string, std::string> needs_;
    std::vector<Refusal> refusals_;
    std::vector<std::pair<std::string, std::string*>> outputs_;
    std::vector<PositionalValue> positionals_;
    std::string error_;
};

} // namespace discturf
