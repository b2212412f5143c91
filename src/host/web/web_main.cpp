#include "game/program.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"

// The browser build's program: the game on the web host, then the page is told it ended.
int main() {
    int exitCode = 0;
    {
        std::unique_ptr<quillabee::Host> web = quillabee::host::makeWebHost();
        exitCode = quillabee::runProgram(*web, quillabee::DrawingPace::classic());
    }
    quillabee::host::page::ended(exitCode);
    return exitCode;
}
