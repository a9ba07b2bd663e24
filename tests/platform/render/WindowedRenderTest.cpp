// Draws small scenes in a real window (Xvfb when there is no display) and checks the picture by colour
// at the points the camera says things are.
#include "RenderWindowFixture.h"

// Builds one scene that mixes meshes, sprites, a line, particles and overlays, draws it in a
// single step and samples the frame. Each object has its own spot on the floor or screen, so a
// wrong colour points to the feature that drew it.
TEST_F(RenderWindowTest, SceneShowsWhereTheCameraSaysAndOverlaysOnTop) {
  Camera* cam = MakeCamera();
  MakeMesh("floor", FloorMesh(20, 16), Plain({0.4f, 0.4f, 0.4f}), {0, 0, 0});
  MakeMesh("wall west", Mesh::CreatePrimitive(PrimitiveType::Cube), Plain({0.8f, 0.2f, 0.2f}, true), {-8, 1, 0},
           {1, 2, 10});
  MakeMesh("wall east", Mesh::CreatePrimitive(PrimitiveType::Cube), Plain({0.8f, 0.2f, 0.2f}, true), {8, 1, 0},
           {1, 2, 10});
  MakeSprite("green", R"({"shape":"circle","size":[64,64],"color":"#00ff00"})", {-3, 0.1f, 3});
  MakeSprite("blue", R"({"shape":"rect","size":[64,64],"color":"#0000ff"})", {3, 0.1f, 3});
  // Drawn order beats registration order: the red one is made first but has the higher order.
  MakeSprite("red on top", R"({"shape":"rect","size":[64,64],"color":"#ff0000"})", {0, 0.1f, -3}, 1);
  // This sprite is also nearer the camera, at 0.2 against 0.1, so only the sorting order can put
  // the red one on top.
  MakeSprite("yellow below", R"({"shape":"rect","size":[64,64],"color":"#ffff00"})", {0, 0.2f, -3}, 0);
  // See-through, as a boss fading away.
  MakeMesh("glass", Mesh::CreatePrimitive(PrimitiveType::Plane), Plain({0, 0, 1, 0.5f}), {6, 0.3f, 6},
           {0.2f, 1, 0.2f});
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->positions = {{-5, 0.2f, -7}, {5, 0.2f, -7}};
  line->SetWidth(0.6f);
  line->SetColor(Color(1, 0, 1));
  auto* burst = GameObject::Create("burst")->AddComponent<ParticleSystem>();
  burst->transform().SetPosition({5, 0.5f, -3});
  // Clears the system before it is configured, so particles with the default settings cannot mix
  // into the burst.
  burst->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  // With no radius and no speed, all 40 particles stay on the emitter's position, where the test
  // samples. The lifetime of 10 keeps them alive through the step.
  burst->shape.radius = 0;
  burst->main.startSpeed = 0;
  burst->main.startSize = 1.5f;
  burst->main.startColor = Color(1, 0.5f, 0);
  burst->main.startLifetime = 10;
  burst->Emit(40);
  OverlayLayers::Register(&overlay, 0);
  overlay.Add(Quad(Rect(20, 20, 100, 50), nullptr, Color(0, 1, 1)));
  // Centred on (1100, 610). Turned by 45 degrees, its corners reach 50 * 1.414 = 70.7 pixels from
  // the centre, up to about y = 680 instead of 660.
  OverlayQuad rotated = Quad(Rect(1050, 560, 100, 100), nullptr, Color(1, 1, 1));
  rotated.rotationDegrees = 45;
  overlay.Add(rotated);
  OverlayQuad pie = Quad(Rect(1175, 400, 100, 100), nullptr, Color(1, 1, 1));
  pie.radialFill = 0.25f;  // the top-right quarter only
  overlay.Add(pie);
  OverlayQuad clipped = Quad(Rect(150, 600, 100, 100), nullptr, Color(1, 1, 1));
  clipped.clipped = true;
  // The clip uses the same screen pixels as the quad. It keeps x from 150 to 200, so the sample at
  // 175 shows and the one at 225 does not.
  clipped.clip = Rect(150, 600, 50, 100);  // the left half only
  overlay.Add(clipped);

  Step();
  ASSERT_EQ(render->framesDrawn(), 1);
  EXPECT_EQ(Screen::width(), render->window()->width());
  const std::optional<Image> frame = render->ReadFrame();
  ASSERT_TRUE(frame);
  const Image& f = *frame;

  EXPECT_RGB(ColorAt(f, *cam, {0, 0, 6}), 102, 102, 102, "floor");
  EXPECT_RGB(ColorAt(f, *cam, {-9.5f, 0, 7.5f}), 102, 102, 102, "floor corner");
  // The cube is 2 high and centred at y = 1, so its top is at y = 2. It is lit, so its shade is
  // only bounded, not matched exactly.
  const Rgb wall = ColorAt(f, *cam, {-8, 2, 0});
  EXPECT_GT(wall.r, 150) << "wall top";
  EXPECT_LT(wall.g, 80) << "wall top";
  EXPECT_RGB(ColorAt(f, *cam, {-3, 0.1f, 3}), 0, 255, 0, "green sprite (+z is up, -x is left)");
  EXPECT_RGB(ColorAt(f, *cam, {3, 0.1f, 3}), 0, 0, 255, "blue sprite");
  EXPECT_RGB(ColorAt(f, *cam, {0, 0.1f, -3}), 255, 0, 0, "higher sorting order on top");
  EXPECT_RGB(ColorAt(f, *cam, {0, 0.2f, -7}), 255, 0, 255, "line");
  // Half of each colour: red and green are 0.5 * 102 = 51, and blue is 0.5 * 255 + 0.5 * 102 =
  // 178.
  EXPECT_RGB(ColorAt(f, *cam, {6, 0.3f, 6}), 51, 51, 178, "half-transparent blue over the grey floor");
  const Rgb particles = ColorAt(f, *cam, {5, 0.5f, -3});
  EXPECT_GT(particles.r, 200) << "particle burst";
  EXPECT_NEAR(particles.g, 128, 40) << "particle burst";
  EXPECT_LT(particles.b, 60) << "particle burst";
  EXPECT_RGB(PixelAt(f, 70, 45), 0, 255, 255, "overlay quad");
  // The camera's clear colour: 0.1 * 255 is about 25 and 0.3 * 255 about 76.
  EXPECT_RGB(PixelAt(f, 1000, 700), 25, 25, 76, "background beyond the floor");
  // The turned square reaches its corners' diagonal, not its own corners.
  EXPECT_RGB(PixelAt(f, 1100, 560 + 100 + 15), 255, 255, 255, "rotated overlay reaches above its rect");
  // This pixel is 47 left of and 47 below the centre. The turned square ends where the two
  // distances add up to 70.7, and here they add up to 94.
  EXPECT_RGB(PixelAt(f, 1053, 563), 25, 25, 76, "rotated overlay leaves its corner");
  // The quad's centre is (1225, 450); this sample and the next two lie 25 pixels from it on each
  // axis, in three different quarters.
  EXPECT_RGB(PixelAt(f, 1250, 475), 255, 255, 255, "radial fill: top-right quarter");
  EXPECT_RGB(PixelAt(f, 1200, 475), 25, 25, 76, "radial fill: not the top-left");
  EXPECT_RGB(PixelAt(f, 1250, 425), 25, 25, 76, "radial fill: not the bottom-right");
  EXPECT_RGB(PixelAt(f, 175, 650), 255, 255, 255, "clipped overlay inside its clip");
  EXPECT_RGB(PixelAt(f, 225, 650), 25, 25, 76, "clipped overlay outside its clip");
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

// Layer 8 divides the two cameras: the main one masks it out and the map camera draws nothing
// else. One step has to fill the texture and also show it through the overlay in the same frame.
TEST_F(RenderWindowTest, MinimapCameraDrawsItsLayerIntoATextureTheOverlayShows) {
  Camera* cam = MakeCamera();
  cam->cullingMask = ~(1u << 8);
  MakeMesh("floor", FloorMesh(30, 30), Plain({0.4f, 0.4f, 0.4f}), {0, 0, 0});
  SpriteRenderer* mark = MakeSprite("room mark", R"({"shape":"rect","size":[64,64],"color":"#ff8800"})", {0, 0.1f, 0});
  mark->gameObject().layer = 8;

  GameObject* mapGo = GameObject::Create("Minimap Camera");
  mapGo->transform().SetPosition({0, 10, 0});
  mapGo->transform().SetEulerAngles({90, 0, 0});
  Camera* map = mapGo->AddComponent<Camera>();
  map->orthographic = true;
  // Half the height of the view, so 4 units fill 128 pixels, 32 per unit. The 2-unit mark covers
  // the middle 64 pixels and leaves pixel (2, 2) at the clear colour, whose alpha is 0.
  map->orthographicSize = 2;
  map->cullingMask = 1u << 8;
  map->backgroundColor = Color(0, 0, 0, 0);
  map->depth = -1;
  map->targetTexture = std::make_shared<RenderTexture>(128, 128);
  OverlayLayers::Register(&overlay, 0);
  // Same size as the texture, so its middle lands at (1100 + 64, 20 + 64) = (1164, 84), the point
  // sampled at the end.
  overlay.Add(Quad(Rect(1100, 20, 128, 128), map->targetTexture->image(), Color::white()));

  Step();
  const std::optional<Image> picture = render->ReadRenderTexture(*map->targetTexture);
  ASSERT_TRUE(picture);
  const std::uint8_t* centre = picture->At(64, 64);
  EXPECT_NEAR(centre[0], 255, 24);
  EXPECT_NEAR(centre[1], 136, 24);
  EXPECT_EQ(picture->At(2, 2)[3], 0) << "clear around the mark";
  const Image frame = *render->ReadFrame();
  EXPECT_RGB(ColorAt(frame, *cam, {0, 0.1f, 0}), 102, 102, 102, "the main camera leaves the minimap layer out");
  EXPECT_RGB(PixelAt(frame, 1164, 84), 255, 136, 0, "the overlay shows the minimap's picture");
}

// Draws the same floor with the effect at its default, at saturation 0 and disabled. A changed
// setting shows only after another Step, so each change is followed by one before the frame is
// read.
TEST_F(RenderWindowTest, SaturationGreysTheSceneButNotTheOverlaysAndScreenshotsMatch) {
  Camera* cam = MakeCamera();
  MakeMesh("floor", FloorMesh(30, 30), Plain({0.9f, 0.1f, 0.1f}), {0, 0, 0});
  auto* effect = cam->gameObject().AddComponent<SaturationEffect>();
  OverlayLayers::Register(&overlay, 0);
  overlay.Add(Quad(Rect(20, 20, 100, 50), nullptr, Color(0, 1, 1)));

  Step();
  EXPECT_RGB(ColorAt(*render->ReadFrame(), *cam, {0, 0, 0}), 230, 26, 26, "full colour");
  effect->saturation = 0;
  Step();
  const Image grey = *render->ReadFrame();
  const Rgb g = ColorAt(grey, *cam, {0, 0, 0});
  EXPECT_NEAR(g.r, g.g, 3);
  EXPECT_NEAR(g.g, g.b, 3);
  // Grey takes the weighted brightness of the full colour: 68.8 + 15.3 + 3.0, about 87.
  EXPECT_NEAR(g.r, 0.299 * 230 + 0.587 * 26 + 0.114 * 26, 12);
  EXPECT_RGB(PixelAt(grey, 70, 45), 0, 255, 255, "the overlay keeps its colour");
  effect->SetEnabled(false);
  Step();
  EXPECT_RGB(ColorAt(*render->ReadFrame(), *cam, {0, 0, 0}), 230, 26, 26, "a disabled effect does nothing");

  // The process id keeps test programs that run at the same time from sharing a file.
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("brimvault-shot-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(render->WriteScreenshot(path.string()));
  const std::optional<Image> png = ReadPng(path.string());
  // Deleted before the checks on the decoded picture, so a failure there leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(png);
  const Image frame = *render->ReadFrame();
  ASSERT_EQ(png->width, frame.width);
  ASSERT_EQ(png->height, frame.height);
  // No step runs between the screenshot and this read, and PNG is lossless, so the bytes must
  // match exactly.
  EXPECT_EQ(png->rgba, frame.rgba);
  EXPECT_FALSE(render->WriteScreenshot("/nonexistent-dir/shot.png"));
  EXPECT_TRUE(log.Contains("not written"));
}

// Six pictures are spread over 600 sprites at seven heights. Drawn by height with one texture per
// picture, they would need a new batch at almost every sprite.
TEST_F(RenderWindowTest, SpritesOfManyPicturesDrawInAFewBatches) {
  MakeCamera();
  std::vector<std::shared_ptr<const Sprite>> sprites;
  for (const char* color : {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff"}) {
    // The braces build JSON: pairs that start with a string become an object's fields, while {32,
    // 32} stays an array.
    auto image = std::make_shared<Image>(
        RasteriseShape({{"shape", "circle"}, {"size", {32, 32}}, {"color", color}}));
    sprites.push_back(Sprite::Create(image, 32));
  }
  for (int i = 0; i < 600; ++i) {
    GameObject* go = GameObject::Create("s");
    go->transform().SetPosition({static_cast<float>(i % 30) - 15, 0.01f * static_cast<float>(i % 7),
                                 static_cast<float>(i / 30) - 10});
    // 7 leaves 1 when divided by 6, so the picture changes with every sprite while the height
    // repeats every 7; the two patterns line up only every 42 sprites.
    go->AddComponent<SpriteRenderer>()->sprite = sprites[static_cast<std::size_t>(i * 7 % 6)];
  }
  Step();
  const RenderStats stats = render->lastFrameStats();
  EXPECT_EQ(stats.quads, 600);
  EXPECT_LE(stats.batches, 2) << "pictures share an atlas, so heights and pictures interleave freely";
}

// The first step draws at the starting size, so the resize hits a window already in use. After the
// next step the screen size, the frame and the camera's aspect must all agree on 800 by 600.
TEST_F(RenderWindowTest, ResizedWindowResizesScreenAndFrame) {
  MakeCamera();
  Step();
  render->window()->Resize(800, 600);
  Step();
  EXPECT_EQ(Screen::width(), 800);
  EXPECT_EQ(Screen::height(), 600);
  const Image frame = *render->ReadFrame();
  EXPECT_EQ(frame.width, 800);
  EXPECT_EQ(frame.height, 600);
  EXPECT_FLOAT_EQ(Camera::main()->aspect(), 800.0f / 600.0f);
}
