#pragma once

#include <gtest/gtest.h>

#include "engine/core/result.h"

/// Passes when the result worked, else fails with its fault line: `ASSERT_TRUE(Succeeded(LoadBoardContent(dir)))`.
template <typename T>::testing::AssertionResult Succeeded(const engine::Result<T>& result) {
    if (result.ok()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << result.fault().line;
}
