// The model files of the exchange corpus (written by other programs): each reads as assimp reads it, or leaves
// the note the table below names with the reason; each import stays within its memory bound; and what every
// writer writes from it reads back in assimp (and lib3ds for 3DS) with the same triangles.
#include "CorpusReading.h"
#include "Lib3dsReading.h"
#include "exchange/DxfExport.h"
#include "exchange/DxfImport.h"
#include "exchange/ExchangeNotes.h"
#include "exchange/Export3DS.h"
#include "exchange/Import3DS.h"
#include "exchange/ImportBudget.h"
#include "exchange/LwoExport.h"
#include "exchange/LwoImport.h"
#include "exchange/ObjExport.h"
#include "exchange/ObjImport.h"
#include "foundation/UserAlert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include "platform/sys/Sanitizers.h"

namespace {

using Reader = int (*)(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes);

int readObj(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes) {
    return importOBJ(path, target, objects, notes);
}
int readDxf(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes) {
    return importDXF(path, target, objects, notes);
}
int read3ds(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes) {
    return import3DS(path, target, objects, nullptr, notes);
}
int readLwo(const char* path, SceneMember* target, DynArray<Object*>& objects, ExchangeNotes* notes) {
    return importLWO(path, target, objects, nullptr, notes);
}

// assimp turns DXF and 3DS into y-up axes as our readers do: every format compares as it comes.
const std::map<std::string, Reader> kReaders = {{"obj", readObj}, {"dxf", readDxf}, {"3ds", read3ds}, {"lwo", readLwo}};

// What of a file still matches assimp where the readers' rules read it otherwise.
enum class Matching { kObjectsDiffer, kTrianglesDiffer, kPlacementDiffers, kNothing };

struct CorpusException {
    const char* file;
    Matching matching;
    // A text the import's notes must hold; null for none.
    const char* note;
    const char* reason;
};

const CorpusException kExceptions[] = {
    {"obj/blender_scene.obj", Matching::kObjectsDiffer, nullptr, "only g starts an object; assimp splits at o"},
    {"obj/cornell_box.obj", Matching::kObjectsDiffer, nullptr, "only g starts an object; assimp splits at o"},
    {"obj/cornell_box_multimaterial.obj", Matching::kObjectsDiffer, nullptr,
     "only g starts an object; assimp splits at o and usemtl"},
    {"obj/cube_usemtl.obj", Matching::kObjectsDiffer, nullptr, "assimp splits at usemtl, which the reader passes"},
    {"obj/map-bump.obj", Matching::kObjectsDiffer, nullptr, "assimp splits at usemtl, which the reader passes"},
    {"obj/segment.obj", Matching::kObjectsDiffer, nullptr, "only g starts an object; assimp splits at o"},
    {"dxf/blender_scene_polyface.dxf", Matching::kNothing, "POLYLINE left out of",
     "polyface meshes are POLYLINE entities; only 3DFACE is read"},
    {"dxf/ezdxf_polyface.dxf", Matching::kNothing, "1 POLYLINE left out of",
     "a polyface mesh is a POLYLINE entity; only 3DFACE is read"},
    {"dxf/heart_R12.dxf", Matching::kNothing, "1 POLYLINE left out of",
     "a polyface mesh is a POLYLINE entity; only 3DFACE is read"},
    {"dxf/issue_2229.dxf", Matching::kNothing, "POLYLINE", "polyface meshes are POLYLINE entities"},
    {"dxf/wuson.dxf", Matching::kNothing, "1 INSERT left out of",
     "the faces are in a block placed by INSERT; blocks are not read"},
    {"dxf/ezdxf_blocks_insert.dxf", Matching::kNothing, "INSERT left out of",
     "36 of the 38 triangles are in blocks placed by INSERT; blocks are not read"},
    {"dxf/AC1027_mesh.dxf", Matching::kNothing, "1 MESH left out of", "a MESH entity; assimp reads nothing either"},
    {"dxf/acad2017_3Dboxes.dxf", Matching::kNothing, "2 3DSOLID", "solids; assimp reads nothing either"},
    {"dxf/acad2017_3Dmesh01.dxf", Matching::kNothing, "2 MESH", "MESH entities; assimp reads nothing either"},
    {"dxf/ezdxf_lwpolyline.dxf", Matching::kNothing, "5 LWPOLYLINE", "flat outlines; assimp reads nothing either"},
    {"dxf/ezdxf_mesh_entity.dxf", Matching::kNothing, "1 MESH left out of",
     "a MESH entity; assimp reads nothing either"},
    {"3ds/CameraRollAnimWithChildObject.3ds", Matching::kPlacementDiffers, nullptr,
     "the reader takes the meshes' raw points, as lib3ds does; assimp applies the keyframer's pivots and moves"},
    {"3ds/open3ds_test.3ds", Matching::kNothing, nullptr,
     "the reader takes each mesh once at its raw points; assimp applies the keyframer, placing meshes again as "
     "instances and moving them"},
    {"lwo/LWO3_Cube00-Basic.lwo", Matching::kNothing, "is a LWO3 file; only LWO2 and LWOB files are read",
     "LWO3 is a later version than the reader knows"},
    {"lwo/concave_self_intersecting.lwo", Matching::kTrianglesDiffer, nullptr,
     "its polygon crosses itself: cut into corners less two triangles as its corners draw it, assimp cuts fewer"},
    {"lwo/QuickDraw--Laserbeam.lwo", Matching::kNothing, nullptr, "assimp reads no faces from it"},
    {"lwo/sign.lwo", Matching::kNothing, nullptr, "assimp reads no faces from it"},
};

const CorpusException* exceptionFor(const std::string& name) {
    for (const CorpusException& e : kExceptions)
        if (name == e.file) return &e;
    return nullptr;
}

struct CorpusFile {
    std::string name; // "<format>/<file>"
    std::string path;
    Reader read;
};

// Every model file of the corpus, in name order. Under the sanitizers the large ones are left to the default
// build: they would take minutes there and add nothing the small ones do not exercise.
std::vector<CorpusFile> corpusFiles(const std::string& corpus) {
#if defined(KINEMORA_ADDRESS_SANITIZER)
    constexpr uintmax_t kLargest = 400000;
#else
    constexpr uintmax_t kLargest = UINTMAX_MAX;
#endif
    std::vector<CorpusFile> files;
    for (const auto& [folder, read] : kReaders)
        for (const auto& entry : std::filesystem::directory_iterator(corpus + "/" + folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".mtl" || entry.file_size() > kLargest) continue;
            files.push_back({folder + "/" + entry.path().filename().string(), entry.path().string(), read});
        }
    std::sort(files.begin(), files.end(), [](const CorpusFile& a, const CorpusFile& b) { return a.name < b.name; });
    return files;
}

void expectSameBox(const CorpusReading& ours, const CorpusReading& theirs, const std::string& name) {
    const double tolerance = 1e-4 * std::max(theirs.size(), 1e-9);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(ours.low[k], theirs.low[k], tolerance) << name << " axis " << k;
        EXPECT_NEAR(ours.high[k], theirs.high[k], tolerance) << name << " axis " << k;
    }
}

bool notesHold(const ExchangeNotes& notes, const char* text) {
    for (int i = 0; i < notes.keptCount(); ++i)
        if (notes.kept(i).find(text) != std::string::npos) return true;
    return false;
}

class ExchangeCorpus : public testing::Test {
protected:
    void SetUp() override {
        corpus_ = exchangeCorpusFolder();
        if (corpus_.empty())
            GTEST_SKIP() << "the exchange corpus is not beside the checkout (shared/exchange_corpus) and "
                            "KINEMORA_EXCHANGE_CORPUS names none";
    }
    std::string corpus_;
};

TEST_F(ExchangeCorpus, EveryFileReadsAsAssimpReadsItOrSaysWhy) {
    for (const CorpusFile& file : corpusFiles(corpus_)) {
        SceneX scene;
        DynArray<Object*> list;
        ExchangeNotes notes;
        const size_t fileSize = std::filesystem::file_size(file.path);
        const size_t held = markHeapPeak();
        file.read(file.path.c_str(), scene.root(), list, &notes);
        const size_t peak = heapPeakSinceMark() - held;
        const CorpusReading ours = summarizeObjects(list);
        // Memory in proportion: eight times the file and the import's allowance, beside the meshes it built.
        EXPECT_LE(static_cast<long>(peak), ImportBudget(fileSize).limit() + ours.meshBytes)
            << file.name << ": " << peak << " bytes at the highest for a file of " << fileSize;
        // A large file needs no allowance: its own bytes, let go once read, and what is read from them stay
        // within eight times its size.
        constexpr size_t kLargeFile = 1 << 20;
        if (fileSize >= kLargeFile) {
            EXPECT_LE(static_cast<long>(peak),
                      ImportBudget::kBytesPerFileByte * static_cast<long>(fileSize) + ours.meshBytes)
                << file.name << ": " << peak << " bytes at the highest for a file of " << fileSize;
        }

        // LightWave polygons of any number of corners, concave ones too, are cut into triangles that all have
        // area.
        if (file.name.compare(0, 4, "lwo/") == 0) {
            EXPECT_EQ(ours.fanPiecesWithoutArea, 0) << file.name;
        }
        const CorpusException* exception = exceptionFor(file.name);
        if (exception != nullptr && exception->note != nullptr) {
            EXPECT_TRUE(notesHold(notes, exception->note))
                << file.name << " should note \"" << exception->note << "\" (" << exception->reason << ")";
        }
        const Matching matching = exception != nullptr ? exception->matching : Matching::kNothing;
        if (exception != nullptr && matching == Matching::kNothing) continue;

        const CorpusReading theirs = readCorpusWithAssimp(file.path);
        EXPECT_TRUE(theirs.readable) << file.name;
        if (matching != Matching::kTrianglesDiffer) {
            EXPECT_EQ(ours.triangles, theirs.triangles) << file.name;
        }
        if (matching != Matching::kObjectsDiffer) {
            EXPECT_EQ(ours.objects, theirs.objects) << file.name;
        }
        if (matching != Matching::kPlacementDiffers && ours.triangles > 0) expectSameBox(ours, theirs, file.name);
        // A file that gives nothing says why.
        if (ours.triangles == 0) {
            EXPECT_GT(notes.total(), 0) << file.name;
        }
    }
}

struct CorpusWriter {
    const char* extension;
    int (*write)(const char* path, DynArray<Object*>& objects);
};

int writeObj(const char* path, DynArray<Object*>& objects) {
    return exportOBJ(path, objects, 1, true, "\r\n");
}
int writeDxf(const char* path, DynArray<Object*>& objects) {
    return exportDXF(path, objects, true, 1, "\r\n");
}
int write3ds(const char* path, DynArray<Object*>& objects) {
    return export3DS(path, objects, true, 1);
}
int writeLwo(const char* path, DynArray<Object*>& objects) {
    return exportLWO(path, objects, 40, true, 1);
}

const CorpusWriter kWriters[] = {{".obj", writeObj}, {".dxf", writeDxf}, {".3ds", write3ds}, {".lwo", writeLwo}};

long lib3dsTriangles(const char* path) {
    long triangles = 0;
    for (const Lib3dsMeshReading& mesh : readWithLib3ds(path).meshes) triangles += mesh.faces;
    return triangles;
}

std::string corpusAlert;

// The DXF files written, read by ezdxf in one run at the end: what it counts must be what the file was written
// with. Only files of modest size go to it, as it reads in Python.
struct EzdxfCheck {
    std::vector<std::unique_ptr<ExchangeTempFile>> files;
    std::vector<long> triangles;
    std::vector<std::string> names;

    void expectSameTriangles() const {
        if (files.empty() || std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) return;
        ExchangeTempFile out(".txt");
        std::string command = "/usr/bin/python3 " + std::string(KINEMORA_SOURCE_DIR) +
                              "/tests/exchange/ezdxf_oracle.py triangles " + out.path();
        for (const auto& file : files) command += std::string(" ") + file->path();
        ASSERT_EQ(std::system(command.c_str()), 0);
        std::istringstream lines(out.contents());
        for (size_t i = 0; i < files.size(); ++i) {
            long counted = -1;
            std::string path;
            lines >> counted >> path;
            EXPECT_EQ(path, files[i]->path());
            EXPECT_EQ(counted, triangles[i]) << names[i] << " written as .dxf, read by ezdxf";
        }
    }
};

TEST_F(ExchangeCorpus, EveryWriterWritesWhatReadsBackWithTheSameTriangles) {
    std::string& alert = corpusAlert;
    installUserAlert([](const char* message) { corpusAlert = message; });
    EzdxfCheck ezdxf;
    constexpr uintmax_t kLargestForEzdxf = 120000;
    for (const CorpusFile& file : corpusFiles(corpus_)) {
        SceneX scene;
        DynArray<Object*> list;
        file.read(file.path.c_str(), scene.root(), list, nullptr);
        const CorpusReading ours = summarizeObjects(list);
        if (ours.triangles == 0) continue;
        const bool toEzdxf = std::filesystem::file_size(file.path) <= kLargestForEzdxf;
        for (const CorpusWriter& writer : kWriters) {
            auto kept = std::make_unique<ExchangeTempFile>(writer.extension);
            ExchangeTempFile& written = *kept;
            DynArray<Object*> objects = list;
            alert.clear();
            ASSERT_EQ(writer.write(written.path(), objects), 0) << file.name << " as " << writer.extension;
            const std::string what = file.name + " written as " + writer.extension;
            if (std::string(writer.extension) == ".3ds" && !alert.empty()) {
                // Past the format's 16-bit counts nothing is written, and the user is told.
                EXPECT_EQ(alert, kExport3DSTooLarge) << what;
                EXPECT_FALSE(std::filesystem::exists(written.path())) << what;
                continue;
            }
            // No writer writes a face on a line; the 3DS and DXF writers write fans without their pieces on a
            // line (a quadrilateral of the DXF fan with a half on a line is written as its other half).
            const CorpusReading back = readCorpusWithAssimp(written.path(), AssimpVertices::kAsRead);
            ASSERT_TRUE(back.readable) << what;
            const long whole = ours.triangles - ours.trianglesOnALine;
            const long fanned = ours.triangles - ours.fanPiecesWithoutArea;
            const std::string extension = writer.extension;
            if (extension == ".3ds" || extension == ".dxf") {
                EXPECT_EQ(back.trianglesWithoutArea, 0) << what;
            }
            if (extension == ".3ds") {
                EXPECT_EQ(back.triangles, fanned) << what;
                EXPECT_EQ(lib3dsTriangles(written.path()), fanned) << what;
            } else if (extension == ".dxf") {
                EXPECT_EQ(back.triangles, fanned) << what;
                if (toEzdxf) {
                    ezdxf.triangles.push_back(back.triangles);
                    ezdxf.names.push_back(file.name);
                    ezdxf.files.push_back(std::move(kept));
                }
            } else {
                EXPECT_EQ(back.triangles, whole) << what;
            }
        }
    }
    installUserAlert(nullptr);
    ezdxf.expectSameTriangles();
}

} // namespace
