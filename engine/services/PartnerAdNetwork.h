#pragma once
// The second ad network: one initialisation with a game id, then loads and shows by ad unit id.
// Each show names the listener that receives that show's reports.
#include <memory>
#include <string>

namespace engine {

enum class PartnerShowCompletion { Completed, Skipped, Unknown };
enum class PartnerShowError {
    NotInitialized,
    NotReady,
    VideoPlayerError,
    InvalidArgument,
    NoConnection,
    AlreadyShowing,
    InternalError,
    Unknown
};
const char* partnerShowErrorName(PartnerShowError e);
const char* partnerShowCompletionName(PartnerShowCompletion c);

class PartnerShowListener {
public:
    virtual ~PartnerShowListener() = default;
    virtual void onShowFailure(const std::string& unitId, PartnerShowError error,
                               const std::string& message) = 0;
    virtual void onShowStart(const std::string& unitId) = 0;
    virtual void onShowClick(const std::string& unitId) = 0;
    virtual void onShowComplete(const std::string& unitId, PartnerShowCompletion state) = 0;
};

class PartnerAdNetwork {
public:
    virtual ~PartnerAdNetwork() = default;
    virtual bool isInitialized() const = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual void load(const std::string& unitId) = 0;
    // The network holds the listener only until the show's last report.
    virtual void show(const std::string& unitId, std::shared_ptr<PartnerShowListener> listener) = 0;
};

} // namespace engine
