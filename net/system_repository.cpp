/*
 * Maps the start-up and upkeep calls onto GET requests, one file download and one POST, all
 * through the same ApiClient.
 */
#include "net/system_repository.h"

namespace game {

SystemRepository::Reply<HealthcheckEntity> SystemRepository::Healthcheck() {
    return apiClient.GetAsync<HealthcheckEntity>("system/healthcheck");
}

SystemRepository::Reply<SystemVersionEntity> SystemRepository::GetVersion() {
    return apiClient.GetAsync<SystemVersionEntity>("system/version");
}

SystemRepository::Reply<DatabaseVersionsEntity> SystemRepository::GetDatabaseVersions() {
    return apiClient.GetAsync<DatabaseVersionsEntity>("database/versions");
}

engine::Task<bool> SystemRepository::DownloadAndSaveFile(std::string fileName) {
    // A file name may hold characters that mean something in a URL ("#", "?", "%", spaces).
    return apiClient.DownloadAndSaveFile("static/" + ApiClient::EncodePathSegment(fileName), fileName);
}

SystemRepository::Reply<SystemRepository::None> SystemRepository::HandleError(HandleErrorDto dto) {
    return apiClient.PostAsync<None>("system/error", dto, ApiClient::Reporting::DoNotReport);
}

}  // namespace game
