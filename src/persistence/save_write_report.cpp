/*
 * Turns the errno value of a failed write into a short reason for the player, grouping values that
 * mean the same to them.
 */
#include "persistence/save_write_report.h"

#include <cerrno>
#include <system_error>

namespace glimdrop {

std::string SaveWriteReport::reason_for_error(int error_number) {
    switch (error_number) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return "the disk is full";
        case EROFS:
            return "the data folder is read-only";
        case EACCES:
        case EPERM:
            return "the game is not allowed to change the save file or its folder";
        case EISDIR:
        case ENOTDIR:
        case EEXIST:
            return "something that is not a save file is in its place";
        case EIO:
            return "the disk reported an error";
        case ENOENT:
            return "the data folder is missing and cannot be made";
        default:
            break;
    }
    // Zero is no error number, so asking the system for its message would describe a success.
    if (error_number == 0) {
        return "the write did not finish";
    }
    return "the system said: " + std::error_code(error_number, std::generic_category()).message();
}

}  // namespace glimdrop
