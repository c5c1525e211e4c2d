#include "Ostrelle/controller_manager/ScreenPipeTasks.h"

#include "common/ScreenAreaReader.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "platform/CodePage.h"

namespace ostrelle {

namespace {

void Fail(IPromptChannel& prompt, const ScreenTaskTexts& texts)
{
    prompt.ShowPromptText(texts.failed, 100, kPromptTextColour);
    prompt.ClosePrompt();
}

}  // namespace

bool UnionModeFor(const std::optional<std::wstring>& driverWindowMode)
{
    return !driverWindowMode || *driverWindowMode == L"true";
}

void SwitchDisplayTask(IControllerPipes& pipes, IPromptChannel& prompt, const ScreenTaskTexts& texts,
                       const std::array<uint8_t, 16>& parameters)
{
    prompt.ShowPromptText(texts.starting, 100, kPromptTextColour);
    std::unique_ptr<IPipeConnection> connection = pipes.OpenCommand(1000);
    if (!connection)
        return Fail(prompt, texts);
    std::vector<uint8_t> reply;
    if (!connection->Write(EncodeAutoPower(parameters)) || !connection->Read(halvernpipe::kBlockSize, reply))
        return Fail(prompt, texts);
    if (ReplyDone(reply, kReplyAutoPower))
        prompt.ShowPromptText(texts.done, 100, kPromptTextColour);
    prompt.ClosePrompt();
}

std::vector<RECT> ReadScreenAreasTask(IControllerPipes& pipes, IPromptChannel& prompt, const ScreenTaskTexts& texts,
                                      const std::vector<DeviceStatusEntry>& devices, const ScreenDataSource& screenData,
                                      bool unionMode)
{
    std::vector<RECT> areas;
    prompt.ShowPromptText(texts.starting, 0, kPromptTextColour);
    for (const DeviceStatusEntry& device : devices) {
        // Each request has a connection of its own: the server answers one block per
        // connection.
        std::unique_ptr<IPipeConnection> connection = pipes.OpenCommand(1000);
        if (!connection) {
            Fail(prompt, texts);
            return areas;
        }
        std::vector<uint8_t> reply;
        if (!connection->Write(EncodeQueryDriverFile(device.id)) || !connection->Read(halvernpipe::kBlockSize, reply)) {
            Fail(prompt, texts);
            return areas;
        }
        const std::optional<DriverFileReply> file = DecodeDriverFileReply(reply);
        if (!file || file->status != halvernpipe::kDone || !file->ready)
            continue;
        const std::wstring path = platform::MultiByteToWide(file->path, platform::CP_ACP);
        if (!IsLoadableDriverPath(path))
            continue;
        IPhysicsScreenDataInterface* reader = screenData ? screenData() : nullptr;
        if (!reader)
            continue;
        AppendDriverFileAreas(*reader, path, !unionMode, areas, &device.offsets);
        reader->Release();
    }
    prompt.ClosePrompt();
    return areas;
}

}  // namespace ostrelle
