// The host's render side: cameras, interface rectangles and mesh pictures
// from the catalogue, a renderer's own material, raw images by path, and
// the path lookup of one of several children that share a name.
#include <gtest/gtest.h>

#include "host/Tavu/Camera.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneRender.h"
#include "support/HostFixture.h"

namespace layer {
namespace {

// Only "cam" gives a field of view, "layer" and "twin" name the same picture, and the three
// children called "cell" can be told apart by order alone.
constexpr std::string_view kCatalogue = R"(
prefabs { path: "prefabs/test/render"
          children { name: "cam" components: "Camera" camera { field_of_view: 35 } }
          children { name: "flat" components: "Camera" }
          children { name: "pic" components: "RawImage" rect_size { width: 640 height: 360 } }
          children { name: "layer" components: "MeshRenderer" sprite: "texture/hill.png" }
          children { name: "twin" components: "MeshRenderer" sprite: "texture/hill.png" }
          children { name: "cell" } children { name: "cell" } children { name: "cell" } }
)";

class SceneRender : public HostFixture {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so the tests use root
    // without checking it again.
    void SetUp() override {
        HostFixture::SetUp();
        ASSERT_TRUE(Tavu::PrefabCatalogue::LoadText(kCatalogue, "render test"));
        root = Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent("prefabs/test/render", nullptr);
        ASSERT_NE(root, nullptr);
    }
    Tavu::GameObject* root = nullptr;
};

TEST_F(SceneRender, CatalogueSetsCamerasRectanglesAndMeshPictures) {
    auto* cam = root->FindPath("cam")->GetComponent<Tavu::Camera>();
    // Giving a field of view turns the camera to perspective; "flat" gives none and stays
    // orthographic.
    EXPECT_FALSE(cam->orthographic);
    EXPECT_EQ(cam->fieldOfView, 35);
    EXPECT_TRUE(root->FindPath("flat")->GetComponent<Tavu::Camera>()->orthographic);
    EXPECT_EQ(root->FindPath("pic")->transform()->sizeDelta, (Tavu::Vector2{640, 360}));
    ASSERT_NE(root->FindPath("pic")->GetComponent<Tavu::UI::UIRawImage>(), nullptr);
    auto* mesh = root->FindPath("layer")->GetComponent<Tavu::MeshRenderer>();
    // On a MeshRenderer the catalogue's sprite becomes the main texture of the shared material.
    EXPECT_EQ(mesh->sharedMaterial->mainTexture, "texture/hill.png");
}

TEST_F(SceneRender, ARendererScrollsItsOwnMaterial) {
    auto* mesh = root->FindPath("layer")->GetComponent<Tavu::MeshRenderer>();
    auto* twin = root->FindPath("twin")->GetComponent<Tavu::MeshRenderer>();
    // Has to be checked before the first call to material(), which gives the renderer its own
    // material. Later calls return that same one, so a change made through it lasts.
    EXPECT_FALSE(mesh->HasOwnMaterial());
    Tavu::Material* own = mesh->material();
    EXPECT_EQ(own, mesh->material());
    EXPECT_EQ(own->mainTexture, "texture/hill.png");
    own->mainTextureOffset.x = 0.25;
    EXPECT_EQ(mesh->sharedMaterial->mainTextureOffset.x, 0);
    // The twin takes its own material only now, after the change, so an offset that had leaked
    // into a material they share would show here.
    EXPECT_EQ(twin->material()->mainTextureOffset.x, 0);
}

TEST_F(SceneRender, RawImageByPathDropsTheRenderTexture) {
    auto* pic = root->FindPath("pic")->GetComponent<Tavu::UI::UIRawImage>();
    // Set first so that there is a render texture to drop; a path and a texture are not kept side
    // by side.
    pic->texture = std::make_shared<Tavu::RenderTexture>(640, 360, 0);
    Tavu::QZ::SetRawImage(pic, "texture/area/2.png");
    EXPECT_EQ(pic->texturePath, "texture/area/2.png");
    EXPECT_EQ(pic->texture, nullptr);
    // A null image is accepted and does nothing; the test only needs the call to return.
    Tavu::QZ::SetRawImage(nullptr, "x");
}

TEST_F(SceneRender, PathPicksTheNthChildOfAName) {
    // Filled in child order, which is the order the numbered lookup counts in. The array has
    // exactly as many places as the catalogue has cells.
    Tavu::GameObject* cells[3];
    int i = 0;
    for (const auto& child : root->children())
        if (child->name() == "cell") cells[i++] = child.get();
    ASSERT_EQ(i, 3);
    EXPECT_EQ(root->FindPath("cell"), cells[0]);
    // Numbers start at 1, so "cell[1]" is the same child as the bare name and "cell[3]" is the
    // last.
    EXPECT_EQ(root->FindPath("cell[1]"), cells[0]);
    EXPECT_EQ(root->FindPath("cell[3]"), cells[2]);
    // A number past the last child, zero, no number, a word, a missing name and an unclosed
    // bracket all give null rather than falling back to the first match.
    for (const char* bad : {"cell[4]", "cell[0]", "cell[]", "cell[x]", "[2]", "cell[2"})
        EXPECT_EQ(root->FindPath(bad), nullptr) << bad;
    // A gone one is not counted.
    cells[0]->Destroy();
    // With the first cell destroyed the numbers close up: the former second one now answers to 1.
    EXPECT_EQ(root->FindPath("cell[1]"), cells[1]);
}

}  // namespace
}  // namespace layer
