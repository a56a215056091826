// Why a file call failed, as the user is told it: one table for every message of the file layer.
#pragma once

#include <QString>

// The reason for the errno value: "磁盘已满", "文件名过长"...; one the table does not name is
// given with the system's own words.
QString FileErrorReason(int error);
