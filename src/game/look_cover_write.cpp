/*
 * Alternates between comparing the spelling and having the word typed again with the word hidden,
 * until a retype matches under the given capitals rule.
 */
#include "game/look_cover_write.h"

#include "screens/framed_prompt.h"
#include "screens/spelling_comparison.h"
#include "text/spelling_marks.h"

namespace quillabee {

namespace {

// The band of the test's own prompt.
constexpr int kTestFillColour = 4;

Text writeCovered(Services& services, const Text& word) {
    Display& display = services.display;
    showFramedPrompt(services, kTestFillColour);
    centredLine(display, 1, "C O V E R  A N D  W R I T E");
    display.locate(13, 2);
    services.speech.say(word);
    // Stays alive until the line has been read, because it is destroyed only on return.
    RepeatableWord repeatable(services.speech, word);
    return services.lineInput.readLine("Write the word : ");
}

} // namespace

void lookCoverWrite(Services& services, const Text& word, const Text& answer, Capitals capitals) {
    Text typed = answer;
    // The comparison comes before the first check, so it is shown at least once.
    do {
        showSpellingComparison(services, word, typed, capitals);
        typed = writeCovered(services, word);
    } while (!sameSpelling(word, typed, capitals));
}

} // namespace quillabee
