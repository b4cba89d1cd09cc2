# The fuzz targets' sources and what they link, shared by the fuzz build
# (fuzz/CMakeLists.txt) and the corpus replay in the tests (tests/fuzz/).
set(SLIDEHAUL_FUZZ_SOURCES
  ${CMAKE_SOURCE_DIR}/fuzz/ABTestsFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/AnimatorFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/AppConfigFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/BundleFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/ConfigCacheFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/ConsoleInputFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/ContentFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/HintAssetFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/HouseAdFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/InputScriptFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/LevelTextFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SavedDataFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SavedValuesFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/ScenarioFileFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SceneFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SettingsFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SmallReadersFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/StarRecordsFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/SwipeFileFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/TemplateFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/TownRecordsFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/WebPictureFuzz.cpp
  ${CMAKE_SOURCE_DIR}/fuzz/WorkshopFuzz.cpp
  ${CMAKE_SOURCE_DIR}/tests/store/FaultInjectionFileSystem.cpp)
set(SLIDEHAUL_FUZZ_LIBS level_tools workshop app_runtime town world console services levelflow board platform_content platform_input
  platform_store platform_native platform_stb_png)
# The scenario kinds register themselves from their own objects: linked
# straight into each executable, so none is left out.
set(SLIDEHAUL_FUZZ_OBJECT_LIBS app_scenario)
