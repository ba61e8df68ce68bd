/*
 * Turns the argument list into a CommandLine, or into an error message at the first mistake. Parse
 * walks the arguments once, a lambda fetches the value for options that take one, and ParseNumber
 * checks the numeric ones. The rule that ties two options together is checked after the walk. A
 * repeated option overwrites its earlier value.
 */
#include "app/command_line.h"

#include <charconv>

namespace tw {
namespace {

// Accepts the text only if the whole of it is a number that fits T. from_chars skips no leading
// spaces and takes no plus sign, and the end test turns down leftovers such as the x in 12x. Empty
// text fails too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The adjacent literals join into one static string, so the caller frees nothing. An option added
// to Parse needs its own line here.
const char* CommandLine::Usage() {
    return "Usage: thumpwell [options]\n"
           "  --headless          run without a window (fixed 1/60 s frames)\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random generator (replayable runs)\n"
           "  --data-dir DIR      keep the save and caches in DIR\n"
           "  --screenshot FILE   write the last frame as PNG (with --frames)\n"
           "  --assets DIR        read the game's assets from DIR\n"
           "  --autoplay          a stand-in player with a 200 ms reaction plays the game\n"
           "  --demo              show the engine's demonstration scene\n"
           "  --dev               show the developer controls (unlock all, reset, gold, ads)\n"
           "  --web-folder URL    fetch the remote files and tables from URL (https)\n"
           "  --help              show this help\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value so that the loop does not read it as an option. It takes whatever
        // comes next, even text that starts with dashes, and fails only at the end of the list.
        auto value = [&](const char* flag) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--autoplay") {
            cl.autoplay = true;
        } else if (a == "--demo") {
            cl.demo = true;
        } else if (a == "--dev") {
            cl.dev = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            if (!v) return std::nullopt;
            // Zero is refused because frames == 0 means no limit was given, which the screenshot
            // check below relies on.
            if (!ParseNumber(*v, cl.frames) || cl.frames <= 0) {
                error = "--frames needs a positive whole number, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (!v) return std::nullopt;
            // Unsigned, so -1 is refused. The optional in cl keeps a given seed of 0 apart from no
            // seed.
            uint64_t seed = 0;
            if (!ParseNumber(*v, seed)) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            cl.seed = seed;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (!v) return std::nullopt;
            cl.dataDir = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value("--screenshot");
            if (!v) return std::nullopt;
            cl.screenshot = *v;
        } else if (a == "--web-folder") {
            const std::string* v = value("--web-folder");
            if (!v) return std::nullopt;
            cl.webFolder = *v;
        } else if (a == "--assets") {
            const std::string* v = value("--assets");
            if (!v) return std::nullopt;
            cl.assetsDir = *v;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that --screenshot may come before --frames.
    if (!cl.screenshot.empty() && cl.frames == 0) {
        error = "--screenshot needs --frames N to know which frame to write";
        return std::nullopt;
    }
    return cl;
}

}  // namespace tw
