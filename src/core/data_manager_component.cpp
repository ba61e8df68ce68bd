#include "core/data_manager_component.h"

#include "core/data_manager.h"
#include "engine/log.h"
#include "engine/node.h"

namespace tw {

DataManagerComponent::~DataManagerComponent() { Release(); }

void DataManagerComponent::Awake() {
    if (!DataManager::Create()) {
        Log::Warning("DataManager: a second data manager stands aside");
        GetNode().SetActive(false);
        return;
    }
    holdsTables_ = true;
    DataManager::dataVersionTextFile = settings.dataVersionTextFile;
    DataManager::dataFolder = settings.dataFolder;
    DataManager::isLoadingData = false;
}

void DataManagerComponent::OnDestroy() { Release(); }

void DataManagerComponent::Release() {
    if (!holdsTables_) return;
    holdsTables_ = false;
    DataManager::Destroy();
}

}  // namespace tw
