#include "host/FaceSetup.h"

#include <memory>

#include "platform/FaceRecord.h"
#include "platform/FontEngine.h"

void PrepareFaces(const HostOptions& options) {
    platform::FontEngine& engine = platform::FontEngine::Get();
    if (!options.recordFaces.empty()) {
        // What the file holds already stays, and this run's choices join it.
        auto recording = std::make_shared<platform::FaceRecord>();
        recording->Load(options.recordFaces);
        engine.RecordFaces(recording);
        return;
    }
    const std::string path = FaceRecordBesideExecutable();
    auto record = std::make_shared<platform::FaceRecord>();
    // No record, or one that cannot be read: fontconfig chooses, as it always can.
    if (!path.empty() && record->Load(path)) engine.UseFaceRecord(record);
}

bool FinishFaces(const HostOptions& options, std::string* error) {
    if (options.recordFaces.empty()) return true;
    platform::FontEngine& engine = platform::FontEngine::Get();
    const auto& recording = engine.Recording();
    if (recording) engine.WriteStrikes(*recording, options.recordFaces);
    if (recording && recording->Save(options.recordFaces)) return true;
    *error = "cannot write the face record " + options.recordFaces;
    return false;
}
