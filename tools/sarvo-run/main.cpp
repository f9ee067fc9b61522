// sarvo-run: hosts a xul application directory (see SarvoRunner.h).

#include <cstdio>
#include <string>

#include "Driver.h"
#include "Lint.h"
#include "SarvoRunner.h"

// Parses the arguments and hands control to lint, then drive, then the ordinary run, in that order
// of precedence; the chosen mode's result becomes the exit code.
int main(int argc, char** argv)
{
    sarvo::run::Options options;
    std::string error;
    if (!sarvo::run::ParseArguments(argc, argv, options, error)) {
        // An empty error with a failed parse prints the usage alone.
        if (!error.empty())
            std::fprintf(stderr, "sarvo-run: %s\n", error.c_str());
        std::fputs(sarvo::run::UsageText().c_str(), stderr);
        return 2;
    }
    if (options.lint)
        return sarvo::run::Lint(options.target, options.json);
    if (!options.drive.empty())
        return sarvo::run::Drive(options);
    return sarvo::run::Runner(options).Run();
}
