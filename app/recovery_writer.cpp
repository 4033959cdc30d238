#include "app/recovery_writer.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

RecoveryTargetRecord RecoveryTarget{};

namespace {

struct WriterRecord {
    std::mutex Lock;
    std::condition_variable Wake; // an image was handed over
    std::condition_variable Idle; // the writer has nothing in hand
    bool Handed = false;
    bool Busy = false;
    LevelImageRecord Image{};
    std::thread Thread;
};
// Made once and never destroyed: the thread may still wait on it while the
// process ends.
WriterRecord *Writer = nullptr;

void WriteImage(const LevelImageRecord &image) {
    RecoveryTargetRecord &t = RecoveryTarget;
    for (;;) {
        const ScratchWrite result = WriteScratchFile(t.File, image.Bytes, LevelImageBytes);
        if (result == ScratchWrite::Done) {
            t.Written = true;
            t.Failed = false;
            return;
        }
        // Another process took the name meanwhile: the next one.
        if (result != ScratchWrite::Exists || t.NameIndex + 1 >= RecoveryFileNames) break;
        ++t.NameIndex;
        t.File.Name = RecoveryFileNameAt(t.NameIndex);
    }
    t.Failed = true;
}

void Run() {
    WriterRecord &w = *Writer;
    std::unique_lock<std::mutex> hold(w.Lock);
    for (;;) {
        w.Wake.wait(hold, [&w] { return w.Handed; });
        const LevelImageRecord image = w.Image;
        w.Handed = false;
        w.Busy = true;
        hold.unlock();
        WriteImage(image);
        hold.lock();
        w.Busy = false;
        if (!w.Handed) w.Idle.notify_all();
    }
}

// A run that ends without the editor's clean quit (a failure, a script that
// ran out) leaves what was handed over on the disk, as a kill a moment later
// would.
void FinishAtExit() {
    RecoveryWriterFinish();
}

WriterRecord &Started() {
    if (Writer == nullptr) {
        Writer = new WriterRecord;
        Writer->Thread = std::thread(Run);
        Writer->Thread.detach();
        std::atexit(FinishAtExit);
    }
    return *Writer;
}

} // namespace

std::string RecoveryFileNameAt(int index) {
    return index == 0 ? "dravoli.rec" : "dravoli-" + std::to_string(index + 1) + ".rec";
}

void RecoveryWriterHand(const LevelImageRecord &image) {
    WriterRecord &w = Started();
    const std::lock_guard<std::mutex> hold(w.Lock);
    w.Image = image;
    w.Handed = true;
    w.Wake.notify_one();
}

void RecoveryWriterDrop() {
    if (Writer == nullptr) return;
    std::unique_lock<std::mutex> hold(Writer->Lock);
    Writer->Handed = false;
    Writer->Idle.wait(hold, [] { return !Writer->Busy; });
}

void RecoveryWriterFinish() {
    if (Writer == nullptr) return;
    std::unique_lock<std::mutex> hold(Writer->Lock);
    Writer->Idle.wait(hold, [] { return !Writer->Busy && !Writer->Handed; });
}
