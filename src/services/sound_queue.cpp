/*
 * Chains sounds and speech by starting each at the previous end, or now if that has passed.
 */
#include "services/sound_queue.h"

namespace quillabee {

Sound SoundQueue::queue(Sound sound) {
    sound.startSeconds = nextStart();
    link_.queueSound(sound);
    endSeconds_ = sound.startSeconds + sound.lengthSeconds;
    return sound;
}

void SoundQueue::queueSpeech(std::string_view text) {
    double start = nextStart();
    endSeconds_ = start + link_.queueSpeech(text, start);
}

void SoundQueue::silence() {
    link_.silence();
    // Forgets the silenced sounds' end, so the next one starts without waiting.
    endSeconds_ = link_.nowSeconds();
}

} // namespace quillabee
