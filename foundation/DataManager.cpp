/*
 * Moves store data between memory and files and ties the file writer to the registry's life. A
 * save turns a store into JSON text, encrypts it in production and hands it to StoreFiles; a load
 * goes the other way and touches the store only once the text has parsed to a JSON object. Start
 * must run before a save or load, because it picks the EncryptType that decides both the file's
 * name and its format. The erase routines work through Instance and need a woken registry.
 */
#include "foundation/DataManager.h"

#include <exception>
#include <system_error>

#include "foundation/EncryptionUtility.h"
#include "foundation/IDataContainer.h"
#include "foundation/StoreFiles.h"
#include "foundation/StoreTable.h"
#include "foundation/StoreWriter.h"
#include "platform/core/Log.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Prefs.h"

namespace gridlark {
namespace {

using platform::Log;

// Renames instead of deleting, so the damaged bytes stay available while the next load simply
// finds no file. "UserData.zqgl" becomes "UserData.zqgl.corrupt", replacing an earlier file of
// that name. With the error code a failed rename is reported in the log line rather than thrown,
// and the file stays where it was.
void MoveAside(const std::filesystem::path& p_path, std::string_view p_reason) {
    std::filesystem::path aside = p_path;
    aside += ".corrupt";
    std::error_code ec;
    std::filesystem::rename(p_path, aside, ec);
    Log::Errorf(
        "[DataManager] {} could not be read ({}); the store keeps its values and the file moved to {}",
        p_path.filename().string(), p_reason, ec ? "nowhere: " + ec.message() : aside.filename().string());
}

}  // namespace

// The body runs before the _writer member is destroyed, so StoreFiles lets go of the pointer while
// it is still valid, even if OnDestroy was not called.
DataManager::~DataManager() { StoreFiles::Detach(_writer.get()); }

void DataManager::Awake() {
    Instance = this;
    StoreFiles::Attach(_writer.get());
}

void DataManager::Update() {
    // A registry that has been replaced leaves the reports to the current one, whose listeners are
    // the ones to be told.
    if (Instance != this) return;
    for (const auto& [file, reason] : StoreFiles::CollectReports()) OnSaveFailed.Raise(file, reason);
}

void DataManager::OnApplicationPause(bool p_paused) {
    if (_writer) _writer->SetWaitForEachSave(p_paused);
}

void DataManager::OnDestroy() {
    // A later registry may already have taken Instance over; clearing it then would break the
    // static accessors.
    if (Instance == this) Instance = nullptr;
    StoreFiles::Detach(_writer.get());
}

void DataManager::Start() {
    // Set before the load below, since StoreFilePath and LoadFromFile both read it. Any
    // environment other than Production gives plain files.
    EncryptType =
        _gameEnvironment == E_GameEnvironment::Production ? E_EncryptType::Encrypt : E_EncryptType::NoEncrypt;
    // An empty name gives "Data/.zqgl", whose parent is the folder itself; the call also creates
    // that folder when it is missing.
    StoreFiles::Recover(GetFilePath("").parent_path());  // the folder of the store files
    _stores->Load();
}

void DataManager::DeleteFilesForAccountRecover() {
    // The order matters: the first event lets the account sign out while its stores still hold
    // their data, the second follows when they are wiped.
    Instance->OnBeforeAccountErase.Raise();
    Instance->_stores->Erase(StoreTable::E_EraseGroup::AccountRecover);
    Instance->OnAfterAccountErase.Raise();
}

void DataManager::DeleteFilesForABTestReset() {
    Instance->OnSignOutForABTestReset.Raise();
    DeleteFilesForAccountRecover();
}

void DataManager::EraseAllLocalFiles() {
    // Raises none of the account events, unlike the two routines above.
    Instance->_stores->Erase(StoreTable::E_EraseGroup::EraseAll);
    platform::Prefs::DeleteAll();
    platform::Prefs::Save();
    Log::Info("[DataManager] All local files were deleted");
}

std::filesystem::path DataManager::GetFilePath(std::string_view p_fileName) {
    const std::filesystem::path folder = platform::Paths::PersistentDataFolder() / "Data";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder is no error. When creation fails the path is returned all the same, so
    // the failure shows up again in whatever uses the file.
    if (ec)
        Log::WarningOnce(fmt::format("[DataManager] Cannot create {}: {}", folder.string(), ec.message()));
    return folder / (std::string(p_fileName) + ".zqgl");
}

std::filesystem::path DataManager::StoreFilePath(std::string_view p_fileName) {
    std::filesystem::path path = GetFilePath(p_fileName);
    // The extra ending keeps plain and encrypted files apart, so a run in one mode does not try to
    // read what the other wrote.
    if (EncryptType == E_EncryptType::NoEncrypt) path += ".dev";
    return path;
}

void DataManager::SaveToFile(const IDataContainer& p_store, bool) {
    // Kept between saves: a long store's text is written into memory it already has.
    thread_local std::string text;
    p_store.WriteJsonText(text);
    SaveJsonTextToFile(p_store, text);
}

// The caller's text buffer and the one below are reused by the next save on the same thread, so
// Write must be finished with the view it gets when it returns.
void DataManager::SaveJsonTextToFile(const IDataContainer& p_store, std::string_view p_json) {
    const std::filesystem::path path = StoreFilePath(p_store.FileName());
    if (EncryptType == E_EncryptType::Encrypt) {
        // Kept between saves: a long store's text is not written into fresh memory each time.
        thread_local std::string encrypted;
        EncryptionUtility::EncryptStringInto(p_json, encrypted);
        StoreFiles::Write(path, encrypted);
    } else {
        StoreFiles::Write(path, p_json);
    }
}

bool DataManager::LoadFromFile(IDataContainer& p_store) { return LoadFromFile(p_store, p_store.FileName()); }

// Three failures end differently: a missing file returns false without a log line, a file that
// cannot be read is logged and left in place, and one with bad content is moved aside.
bool DataManager::LoadFromFile(IDataContainer& p_store, std::string_view p_fileName) {
    const std::filesystem::path path = StoreFilePath(p_fileName);
    if (!StoreFiles::Exists(path)) return false;
    std::optional<std::string> text = StoreFiles::Read(path);
    if (!text) {
        Log::Errorf("[DataManager] {} exists but cannot be read; the store keeps its values",
                    path.filename().string());
        return false;
    }
    // Kept for the run: its parser keeps the room of the largest file read, so a load touches no fresh
    // memory.
    thread_local platform::JsonDocument document;
    std::optional<platform::JsonDocValue> root;
    if (EncryptType == E_EncryptType::Encrypt) {
        // Decryption reports bad content by throwing; catching it here turns that into the same
        // false result as a plain file that does not parse.
        try {
            root = EncryptionUtility::DecryptDocument(*text, document);
        } catch (const std::exception& e) {
            MoveAside(path, e.what());
            return false;
        }
    } else {
        root = document.Parse(*text);
    }
    // Valid JSON is not enough: an array or a bare number at the root is treated as damage too,
    // before the store is changed.
    if (!root || !root->IsObject()) {
        MoveAside(path, "not a JSON object");
        return false;
    }
    p_store.OverwriteFromDocument(*root);
    return true;
}

void DataManager::DeleteFile(const IDataContainer& p_store, bool) { DeleteFile(p_store.FileName()); }

void DataManager::DeleteFile(std::string_view p_fileName) { StoreFiles::Remove(StoreFilePath(p_fileName)); }

std::string DataManager::GetTextFromLoad(const IDataContainer& p_store) {
    // A file that exists but cannot be read also gives empty text, so an empty result does not
    // prove that the file is missing.
    return StoreFiles::Read(StoreFilePath(p_store.FileName())).value_or("");
}

}  // namespace gridlark
