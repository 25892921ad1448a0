// The World: the one object that owns every piece of the game's state.
#pragma once

#include "database/era.h"
#include "formations/battle_group_plan.h"
#include "formations/order_command.h"
#include "formations/path_search_state.h"
#include "platform/display_window.h"
#include "platform/font.h"
#include "platform/graphic_context.h"
#include "platform/gui_manager.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "platform/push_button.h"
#include "platform/resource_document.h"
#include "platform/signal.h"
#include "platform/sound.h"
#include "platform/sprite.h"
#include "screen/map_text.h"
#include "screen/message_log.h"
#include "screen/sound_event.h"
#include "screen/sound_table.h"
#include "shell/battle_objects.h"
#include "shell/front_end_state.h"
#include "shell/root_window.h"
#include "shell/scenario_codes.h"
#include "shell/world_geometry.h"
#include "terrain/cell_lighting.h"
#include "terrain/grid_layer.h"
#include "terrain/map_bitmaps.h"
#include "terrain/map_cell.h"
#include "terrain/terrain_layers.h"
#include "terrain/terrain_type_table.h"
#include "terrainsets/terrain_sprite_loader.h"
#include "terrainsets/terrain_sprite_slots.h"

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

class Aircraft;
class AircraftType;
class AmmunitionType;
class Army;
class ArtilleryShell;
class ArtilleryWarning;
class BattleGenerator;
class CampaignMap;
class CellEffect;
struct Crater;
struct DebugLine;
class FireMission;
class Flare;
class Flight;
class FlightTemplate;
class Formation;
class FormationTemplate;
struct LightingSnapshot;
class MapPing;
class MenuDifficulty;
class MenuMap;
class MenuPurchase;
class MenuSummary;
class Objective;
class Obstacle;
class Particle;
struct PathRequest;
class Projectile;
class RosterFormation;
class RosterUnit;
struct ScenarioEntry;
class SmokePlume;
class SoundEvent;
class SpriteEffect;
struct TargetReferencePoint;
struct TextBoxRows;
class Unit;
class UnitType;
class WeaponType;

// The one game object. It owns every piece of state of the program; there is exactly one,
// it lives until the process ends, and every operation is either a member of it or
// receives it. Members are grouped by the subsystem that owns them; each group's
// functions are defined in that subsystem's folder. The members a battle changes and
// leaving it puts back are those of its base FrontEndState (shell/front_end_state.h),
// in the same groups.

class World : public FrontEndState {
public:
    // The data alone, without a window (tests of the tables and the battle objects).
    World();
    // Opens the game window of the chosen display mode with its GUI and connects the
    // window's input and close signals. Headless: the window is off screen (tests).
    explicit World(const platform::DisplayWindowDescription& description, bool headless = platform::isHeadless());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Test support -------------------------------------------------------------
    // Headless: no window and no audio device; drawing goes to an off-screen surface and
    // waits that only a player could watch (the 8 s of a fatal error) are skipped.
    bool headless = false;

    // ---- Resource documents (shell) -------------------------------------------------
    platform::ResourceDocument resources;          // data/graphics/resources.xml
    platform::ResourceDocument customResources;    // data/graphics/resources_custom.xml (army flags)
    platform::ResourceDocument aircraftResources;  // the databases of data/xml
    platform::ResourceDocument ammunitionResources;
    platform::ResourceDocument armiesResources;
    platform::ResourceDocument erasResources;
    platform::ResourceDocument flightsResources;
    platform::ResourceDocument formationsResources;
    platform::ResourceDocument unitsResources;
    platform::ResourceDocument weaponsResources;

    // ---- Database tables (database) -------------------------------------------------
    TerrainTypeTable terrainTypes{};
    // Indexed by record id; slot 0 stays empty, slots without a record stay null.
    std::array<std::unique_ptr<AmmunitionType>, 3000> ammunition;
    std::array<std::unique_ptr<WeaponType>, 3000> weaponTypes;
    std::array<std::unique_ptr<UnitType>, 5000> unitTypes;
    std::array<std::unique_ptr<AircraftType>, 5000> aircraftTypes;
    std::array<std::unique_ptr<FormationTemplate>, 5000> formationTemplates;
    std::array<std::unique_ptr<FlightTemplate>, 1000> flightTemplates;
    std::array<std::unique_ptr<Army>, 50> armies;                // army ids 1..49
    std::array<Era, kEraSlots> eras;                              // era N of eras.xml is record N - 1
    std::array<std::unique_ptr<ArtilleryShell>, 14> shellPrototypes;  // one per shell kind

    // ---- Scenario date and era constants (database, menus) --------------------------
    // Stores the date and copies the constants of an era (given, or with -1 the era of
    // the date) into the members below.
    void setScenarioDate(int era, int year, int month);
    int year = 0;
    int month = 0;
    float artilleryTRPRadius = 0.0f;
    float artilleryAdjustRadius = 0.0f;
    float HQRadiusInfantry = 0.0f;
    float HQRadiusVehicle = 0.0f;
    float infantryVulnerability = 0.0f;
    float thermalImagingMinRange = 0.0f;
    float unknownArmorKE = 0.0f;
    float unknownArmorCE = 0.0f;
    float planeDelay = 0.0f;
    int planeDelayRandom = 0;
    float heloDelay = 0.0f;
    float planeCASRadius = 0.0f;
    float planeSEADRadius = 0.0f;
    // Moves the date by months (either way), landing inside an era (menus/scenario_date.cpp).
    void addMonths(int months);
    // Step a side's army number down or up to the next army in the field at the date.
    void prevArmyA();
    void nextArmyA();
    void prevArmyB();
    void nextArmyB();
    // The army of side A (true) or side B is in the field at the scenario date.
    bool isArmyAvailable(bool sideA) const;

    // ---- Label tables (shell) -------------------------------------------------------
    std::array<OrderCommand, ORDER_COMMAND_COUNT> orderCommands{};
    // "A" to "Z": formation names are made of them.
    std::array<std::string, 26> formationLetters{};
    // The order in which forces are set up and side B's order of battle is listed, by
    // GROUPTYPE_*; a 0 ends each list.
    std::array<int, 50> groupTypeOrder{};
    std::array<int, 50> groupTypeOrderAi{};
    // Names of setting values, indexed by the value (an empty text where a value has none).
    std::array<std::string, 9> compassNames{};         // World::playerStartEdge, World::windDirection
    std::array<std::string, 4> missionNames{};         // MISSION_*
    std::array<std::string, 7> seasonNames{};          // World::terrain, SEASON_*
    std::array<std::string, 4> objectiveDensityNames{};
    std::array<std::string, 4> dayPhaseNames{};        // DAYPHASE_*
    std::array<std::string, 4> visibilityNames{};      // VISIBILITY_*
    std::array<std::string, 5> temperatureNames{};     // World::temperature
    std::array<std::string, 4> windStrengthNames{};    // WINDSTRENGTH_*
    std::array<std::string, 4> groundConditionNames{}; // GROUNDCOND_*
    std::array<std::string, 13> monthNames{};          // World::month 1..12
    std::array<std::string, 4> forceTypeNames{};       // World::forceTypeA, World::forceTypeB
    std::array<std::string, 3> defenceNames{};         // World::defence
    std::array<std::string, 11> armourFaceNames{};     // HIT_FACE_* 1..10
    std::array<std::string, 9> damageTypeNames{};      // AT_EFFECT_* 0..2, then the artillery kinds
    std::array<std::string, 6> artilleryAmmoShortNames{};  // ARTY_AMMO_*
    // Entry 1..10 an armour face (HIT_FACE_*), 11..13 an armour effect; empty otherwise.
    std::string faceName(int index) const;
    // A copy of an entry of a name table; empty for an index outside the table.
    template <std::size_t N>
    static std::string labelAt(const std::array<std::string, N>& table, int index)
    {
        return index >= 0 && index < static_cast<int>(N) ? table[static_cast<std::size_t>(index)] : std::string();
    }

    // ---- Display and GUI (shell, screen) --------------------------------------------
    int windowWidth = 0;
    int windowHeight = 0;
    int viewportWidth = 0;
    platform::GraphicContext gc;  // the game window's drawing surface
    // The terrain sprite set of the battle's season: 280 slots by absolute number, and the
    // same slots as three groups numbered from 0 (base, transition, feature), the way the
    // map cells name them. Empty outside a battle.
    std::array<TerrainSpriteSlot, TERRAIN_SPRITE_SLOT_COUNT> terrainSprites{};
    TerrainBaseSprites terrainBaseSprites{&terrainSprites[TERRAIN_BASE_FIRST_SLOT], TERRAIN_BASE_SPRITE_COUNT};
    TerrainTransitionSprites terrainTransitionSprites{&terrainSprites[TERRAIN_TRANSITION_FIRST_SLOT],
                                                      TERRAIN_TRANSITION_SPRITE_COUNT};
    TerrainFeatureSprites terrainFeatureSprites{&terrainSprites[TERRAIN_FEATURE_FIRST_SLOT],
                                                TERRAIN_FEATURE_SPRITE_COUNT};
    TerrainSpriteLoader terrainSpriteLoader{*this};  // loads and frees the set; lives with the World

    // The game window and its GUI; the GUI manager is declared after the window it must
    // not outlive. Null in a World made without a window.
    std::unique_ptr<platform::DisplayWindow> window;
    std::unique_ptr<platform::GuiManager> gui;
    std::unique_ptr<RootWindow> rootWindow;
    // The window's input and close signals, connected for the World's lifetime.
    platform::Connection keyDownConnection;
    platform::Connection keyUpConnection;
    platform::Connection mouseDownConnection;
    platform::Connection mouseUpConnection;
    platform::Connection pointerMoveConnection;
    platform::Connection closeConnection;
    platform::Font fontLarge;  // "Taloma" 20: single big words
    platform::Font font;       // "Taloma" 15: ordinary text
    platform::Font fontSmall;  // "Taloma" 12: the state panel and the map information
    // Sprites of the drawing primitives (from the battle sprite set).
    platform::Sprite lineSprite;        // "waypointline3": opaque lines
    platform::Sprite lineSpriteAlpha;   // "waypointline": translucent lines
    platform::Sprite circleLineSprite;  // "line1": circle chords
    platform::Sprite waypointSprite;
    platform::Sprite defendingSprite;
    platform::Sprite defiladeSprite;
    std::array<platform::Sprite, 10> defiladeMarkers{};
    platform::Image logoImage;
    // Main-menu buttons, owned by the root window.
    platform::PushButton* selectScenarioButton = nullptr;
    platform::PushButton* generateCampaignButton = nullptr;
    platform::PushButton* generateScenarioButton = nullptr;
    platform::PushButton* resumeBattleButton = nullptr;
    platform::PushButton* creditsButton = nullptr;
    platform::PushButton* exitProgramButton = nullptr;

    // Text with its line top at y (the first two) or centred on x (the other two).
    void drawText(const platform::Font& font, const std::string& text, int x, int y);
    void drawTextColored(const platform::Font& font, const std::string& text, int x, int y, platform::Colorf colour);
    void drawTextCentered(const platform::Font& font, const std::string& text, int x, int y);
    void drawTextCenteredColored(const platform::Font& font, const std::string& text, int x, int y,
                                 platform::Colorf colour);
    // Where those put the text: the left end of its first line's baseline.
    static platform::Point textPen(const platform::Font& font, std::string_view text, int x, int y, bool centred);
    // Lines are one stretched line sprite each, whatever their length.
    void drawLine(float x1, float y1, float x2, float y2, platform::Colorf colour);
    void drawLineAlpha(float x1, float y1, float x2, float y2, platform::Colorf colour, float alpha);
    void drawRectOutline(float x1, float y1, float x2, float y2, platform::Colorf colour);
    void drawRectOutlineInt(int x1, int y1, int x2, int y2, platform::Colorf colour);
    // 36 chords of 10 degrees, clockwise from the top.
    void drawCircle(float cx, float cy, float radius, platform::Colorf colour, float alpha);
    void drawCircleAlpha(float cx, float cy, float radius, platform::Colorf colour, float alpha);
    // The route segment to a waypoint, its marker and, when not 0, the arrival time.
    void drawWaypointMarker(float fromX, float fromY, float toX, float toY, float markerX, float markerY,
                            float arrival, bool selected, platform::Colorf colour, float alpha);
    void drawDefendingSymbol(float x, float y, float angle);
    void drawDefiladeSymbol(float x, float y, float angle);
    void drawIndexedSprite(int index, float x, float y);
    // Up to nine rows of white text in a black box kept inside the viewport and window.
    void drawTextBox(int x, int y, const std::string& first, const std::string& second, const std::string& third,
                     const std::array<std::string, 6>& lines);
    // The same box kept inside roomWidth pixels from the window's left edge instead: the
    // whole window for a box that stands alone on it.
    void drawTextBoxRows(const TextBoxRows& rows, int x, int y, int roomWidth);
    void drawFrame();
    // Shown at once (as showProgressText): the window is flipped and its events pumped once.
    void drawProgressBox(float fraction);
    bool isInViewport(int x, int y) const;
    void drawGui();
    // The sprites and images the screens draw with (the battle sprite set).
    void loadBattleSprites();
    void buildGuiButtons();
    // The terrain map image in the side panel: its scale and top-left corner in pixels.
    float miniMapScale = 0.0f;
    int miniMapX = 0;
    int miniMapY = 0;
    // Drawing colours by entry; 0..5 are the battle screen's own, 6..31 fixed at start-up.
    std::array<platform::Colorf, 32> colourTable{};
    // The orders' colours on the map: routes, waypoints, heading arrows and order cursors.
    platform::Colorf advanceColour{0.0f, 1.0f, 0.0f, 1.0f};
    platform::Colorf reverseColour{1.0f, 0.0f, 1.0f, 1.0f};
    platform::Colorf contactColour{0.75f, 0.75f, 0.75f, 1.0f};
    platform::Colorf rotateColour{0.0f, 1.0f, 1.0f, 1.0f};
    platform::Colorf defendColour{0.0f, 0.0f, 1.0f, 1.0f};
    platform::Colorf scoutColour{0.75f, 0.5f, 0.0f, 1.0f};
    platform::Colorf fastColour{0.75f, 0.5f, 1.0f, 1.0f};
    platform::Colorf unloadColour{0.25f, 0.7f, 0.9f, 1.0f};
    platform::Colorf destinationColour{1.0f, 0.5f, 0.0f, 1.0f};
    // Panel geometry, fixed at start-up from the viewport and window size. List boxes run
    // from their top-left to their bottom-right corner, in rows of the given height.
    int fireSupportPanelX = 0;  // the fire-support panel's top-left corner
    int fireSupportPanelY = 0;
    platform::Rect fireMissionListBox;
    int fireMissionRowHeight = 0;
    int fireMissionListRows = 0;  // rows shown at once
    platform::Rect flightListBox;
    int flightRowHeight = 0;
    int flightListRows = 0;
    int orderOfBattlePanelX = 0;
    int orderOfBattlePanelY = 0;
    platform::Rect orderOfBattleListBox;
    int orderOfBattleRowHeight = 0;
    int orderOfBattleListRows = 0;
    platform::Rect scenarioListBox;  // the front end's list of scenarios
    int scenarioListRowHeight = 0;
    platform::Rect specsPanel;  // the unit specification panel and its boxes
    platform::Rect specsWeaponBox;
    platform::Rect specsAmmoBox;
    platform::Rect specsArmourButton;
    // The rest of the battle sprite set (screen/battle_sprites.cpp), built once with the
    // sprites above. Users set scale, angle, colour and alpha before drawing a shared one.
    platform::Sprite sunSprite;
    platform::Sprite dugInInfantrySprite;
    platform::Sprite dugInVehicleSprite;
    platform::Sprite unidentifiedSprite;
    platform::Sprite passengerSprite;
    platform::Sprite immobilizedSprite;
    platform::Sprite boggingSprite;
    platform::Sprite suppressionSprite;
    platform::Sprite damagedSprite;
    platform::Sprite rateOfFireSprite;
    platform::Sprite missileSymbolSprite;
    std::array<platform::Sprite, 4> defiladeMarkersRed{};
    std::array<platform::Sprite, 4> rangeMarkers{};
    // Unit-class symbols by UNIT_CLASS_SPRITE_*.
    std::array<platform::Sprite, 7> unitClassSpritesA{};
    std::array<platform::Sprite, 7> unitClassSpritesB{};
    platform::Sprite triangleSprite;
    platform::Sprite circleSprite;
    platform::Sprite losCircleSprite;
    platform::Sprite directionSprite;
    platform::Sprite muzzleFlashSprite;
    platform::Sprite warningFlashSprite;
    platform::Sprite movementSprite;
    platform::Sprite rectSprite;
    platform::Sprite ovalSprite;
    platform::Sprite waypointSelectedSprite;
    platform::Sprite minimapMarkerSprite;
    std::array<platform::Sprite, 4> replaySprites{};  // infantry, vehicle, gun, aircraft
    // Obstacles on the map and their grid symbols, drawn at the map's zoom.
    platform::Sprite minefieldSprite;
    platform::Sprite scatterableMinefieldSprite;
    platform::Sprite antitankSprite;
    platform::Sprite wireSprite;
    platform::Sprite minefieldGridSprite;
    platform::Sprite scatterableMinefieldGridSprite;
    platform::Sprite antitankGridSprite;
    platform::Sprite wireGridSprite;
    platform::Sprite targetSprite;
    platform::Sprite craterSprite;
    platform::Sprite chemicalSprite;
    // Sprite effects by their sprite index (slots 14..19 stay empty); slot
    // FLARE_SPRITE_INDEX also draws every flare and the glow of every terrain fire.
    std::array<platform::Sprite, 20> effectSprites{};
    // The sprites smoke plumes and cell effects draw with, by EffectPrototype: each made
    // once from its resource (with the battle sprite set, or on first use), then copied
    // into every effect, a copy sharing its image (screen/battle_sprites.cpp).
    const platform::Sprite& effectPrototype(int prototype);
    std::array<platform::Sprite, 4> effectPrototypes{};
    std::array<platform::Sprite, 5> tracerSprites{};  // by a projectile's tracer sprite index
    platform::Image sidePanelImage;
    platform::Image supportFrameImage;
    // The battle screen's panels and buttons, built once (shell/gui_buttons.cpp) and owned
    // by the root window; a panel's buttons are its children.
    platform::Frame* fireSupportFrame = nullptr;
    platform::Frame* orderOfBattleFrame = nullptr;
    platform::PushButton* startButton = nullptr;
    platform::PushButton* slowButton = nullptr;
    platform::PushButton* fastButton = nullptr;
    platform::PushButton* stopButton = nullptr;
    platform::PushButton* gridButton = nullptr;
    platform::PushButton* iconsButton = nullptr;
    platform::PushButton* infoButton = nullptr;
    platform::PushButton* helpButton = nullptr;
    platform::PushButton* helpNextButton = nullptr;
    platform::PushButton* exitButton = nullptr;
    platform::PushButton* exitCancelButton = nullptr;
    platform::PushButton* exitOkButton = nullptr;
    platform::PushButton* drawButton = nullptr;
    platform::PushButton* drawCancelButton = nullptr;
    platform::PushButton* drawOkButton = nullptr;
    platform::PushButton* zoomOutButton = nullptr;
    platform::PushButton* zoomInButton = nullptr;
    platform::PushButton* fireSupportButton = nullptr;
    platform::PushButton* losButton = nullptr;
    platform::PushButton* heightButton = nullptr;
    platform::PushButton* buildButton = nullptr;
    platform::PushButton* trpButton = nullptr;
    platform::PushButton* specsButton = nullptr;
    platform::PushButton* orderOfBattleButton = nullptr;
    platform::PushButton* aarButton = nullptr;
    std::array<int, 4> zoomBarRect{};  // left, top, right, bottom: between "-" and "+"
    // The fire-support panel.
    platform::PushButton* flightListUpButton = nullptr;
    platform::PushButton* flightListDownButton = nullptr;
    platform::PushButton* newFireMissionButton = nullptr;
    // "-" and "+" of width, length, tubes and volleys, by FIRE_STEP_*.
    std::array<platform::PushButton*, 8> fireMissionStepButtons{};
    platform::PushButton* fireMissionCancelButton = nullptr;
    platform::PushButton* fireMissionTargetButton = nullptr;
    platform::PushButton* fireMissionFireButton = nullptr;
    platform::PushButton* cancelAllButton = nullptr;
    platform::PushButton* fireSupportCloseButton = nullptr;
    platform::PushButton* ammunitionSetButton = nullptr;
    platform::PushButton* fireModeSetButton = nullptr;
    std::array<platform::PushButton*, 6> ammunitionButtons{};  // by ARTY_AMMO_*
    platform::PushButton* fireWhenReadyButton = nullptr;
    platform::PushButton* atMyCommandButton = nullptr;
    platform::PushButton* missionListUpButton = nullptr;
    platform::PushButton* missionListDownButton = nullptr;
    // The order-of-battle panel.
    platform::PushButton* orderOfBattleCloseButton = nullptr;
    platform::PushButton* orbatPlayerButton = nullptr;
    platform::PushButton* orbatOpponentButton = nullptr;
    platform::PushButton* orbatUpButton = nullptr;
    platform::PushButton* orbatDownButton = nullptr;
    platform::PushButton* orbatPageUpButton = nullptr;
    platform::PushButton* orbatPageDownButton = nullptr;
    // The command menu, by World::orderCommands entry; ORDER_COMMAND_CLEAR_RANGES and
    // ORDER_COMMAND_PLACE have no button.
    std::array<platform::PushButton*, ORDER_COMMAND_COUNT> commandButtons{};
    // The scenario list and its side choice.
    platform::PushButton* backButton = nullptr;
    platform::PushButton* selectButton = nullptr;
    platform::PushButton* firstSideButton = nullptr;
    platform::PushButton* secondSideButton = nullptr;

    // ---- Game flow and clocks (shell) -----------------------------------------------
    std::uint8_t leaveBattle = 0;
    std::uint8_t leaveUnsaved = 0;  // the battle is left without its save (World::playBattle)
    std::uint8_t quitProgram = 0;
    int spareInt2 = 0;
    int spareInt3 = 0;
    int spareInt4 = 0;
    // Daylight and the ranges it leaves for spotting (terrain/daylight.cpp); the start
    // values are those of a clear day.
    float lightLevel = 1.0f;          // 0.7 at night .. 1.0 by day
    float ambientLight = 1.0f;        // base brightness of the cell lighting
    float daylightGroundRange = 4000.0f;
    float daylightAirRange = 8000.0f;
    float groundVisibleRange = 4000.0f;
    float airVisibleRange = 8000.0f;
    float groundIlluminatedRange = 4000.0f;
    float airIlluminatedRange = 8000.0f;
    float groundAttenuation = 100.0f / 4000.0f;  // line-of-sight points lost per metre
    float airAttenuation = 100.0f / 8000.0f;

    int screen = 0;      // SCREEN_*
    int nextScreen = 0;  // the screen from the end of this frame on; 0 for no change
    // Millisecond clock readings of this frame and the last one.
    std::uint64_t nowMs = 0;
    std::uint64_t lastFrameMs = 0;
    float dtReal = 0.0f;  // seconds of real time in the last frame
    float dtGame = 0.0f;  // the simulation step of the frame, seconds
    int fastLevel = 0;    // 1, 2 or 3: "Fast" runs at 10, 7 or 4 times real time
    float fps = 0.0f;
    float battleTime = 0.0f;  // game seconds since the battle started

    void loadResources();
    // The part of loadResources that needs no window, sound or preferences: the tables,
    // the resource documents and the databases a battle is built and read with. The
    // documents are read from disk, or with documentsOf taken as that World read them (the
    // data a running battle was made with, whatever is on disk now).
    void loadGameData(const World* documentsOf = nullptr);
    // The program's life after start-up: the front end and the battles until the player
    // quits.
    void run();
    void prepareMainLoop();
    void enterFrontEnd();
    void runFrontEndFrame();
    // The battle before its first frame: a new one built from the front end's settings,
    // or the saved one read back. False when the saved battle cannot be resumed: the
    // reason is in World::menuNotice and the World holds no battle.
    bool setUpBattle();
    // The map, weather and objectives of a new battle; a fault text when it cannot be built.
    std::string setUpNewBattle();
    void placeAiTargetReferencePoints();
    void startBattleScreen();
    // The battle's frames until it is left. Leaving saves it first; an Exit whose save
    // fails keeps it in play, time stopped, and offers to leave it unsaved. A quit ends it
    // whether it is saved or not.
    void playBattle();
    void runBattleFrame();
    // The requests of the frame's handlers take effect, once, after the frame.
    void applyFrameRequests();
    void quitGame();
    void updateFrameTime();
    void update();
    // The battle is decided: everything stops, both forces are revealed and counted,
    // and the after-action report takes the screen with its buttons.
    void endBattle();
    // The objectives, units and aircraft of replay snapshot `step` on a map drawn from
    // (x0, y0) at `cell` pixels per cell (menus/replay_recorder.cpp).
    void drawReplayFrame(int step, float x0, float y0, float cell);
    void drawBattleFrame();

    // ---- Scenario settings (shell, menus) -------------------------------------------
    int mission = 0;
    int defence = DEFENCE_NONE;  // DEFENCE_*
    // Placement cursors (column, row) of new units: side A, side B, side A recon, side B recon.
    std::array<std::array<int, 2>, 4> entryPoints{};
    int terrain = 1;            // the map's season, SEASON_* (summer)
    float dustFactor = 0.1f;    // 2.0 on desert maps

    int armyA = 0;
    int armyB = 0;
    int playerStartEdge = EDGE_WEST;  // the map edge of side A, EDGE_*
    std::uint8_t playSecondSide = 0;
    int objectiveCount = 0;
    // Deployment and reconnaissance zones in cells: x1, y1, x2, y2 (x2 and y2 one past
    // the last column and row).
    std::array<int, 4> zoneA{};
    std::array<int, 4> reconZoneA{};
    std::array<int, 4> zoneB{};
    std::array<int, 4> reconZoneB{};
    MapChoice chosenMap{};  // the map the front end chose for a new battle
    // How fast moving infantry tires, by World::temperature 0..4 (Cold .. Hot).
    std::array<float, 5> temperatureFactors{};

    // ---- Map grid and layers (terrain) ----------------------------------------------
    // Allocated per battle by allocateMapGrid, released by freeMapGrid. The cells and the
    // AI cost layers are indexed [row][col], every byte and int layer [col][row].
    GridLayer<MapCell> cells;
    GridLayer<std::array<std::int16_t, 4>> aiCellCosts;
    GridLayer<std::int16_t> aiCostScratch;
    // Closed (1) or open (0) as side A, side B and the bare terrain see each cell.
    GridLayer<std::uint8_t> occupiedA;
    GridLayer<std::uint8_t> blockedA;
    GridLayer<std::uint8_t> occupiedB;
    GridLayer<std::uint8_t> blockedB;
    GridLayer<std::uint8_t> aiMarks;
    GridLayer<std::uint8_t> occupiedAny;
    GridLayer<std::uint8_t> blockedAny;
    GridLayer<std::int32_t> aiPathCostsA;
    GridLayer<std::int32_t> aiPathCostsB;
    // Path search: the open list, a binary heap rooted at entry 1, and the open items, of
    // width x height + 2 entries each; grids of (width + 1) x (height + 1), [col][row]: each
    // cell's open or closed stamp, the cell it was reached from (column << 16 | row), its
    // cost from the start and its open item; and one entry per path slot 0..pathSlotCount.
    std::vector<PathOpenEntry> pathOpenHeap;
    std::vector<PathOpenItem> pathOpenItems;
    GridLayer<std::int32_t> pathListState;
    GridLayer<std::int32_t> pathParent;
    GridLayer<std::int32_t> pathGCost;
    GridLayer<std::int32_t> pathCellItem;
    // What a search reads of each cell, in the same grids: its terrain code, and
    // PATH_CELL_HAZARD where a fire, a contamination or an obstacle may lie
    // (terrain/terrain_layers.cpp, formations/path_search.cpp).
    GridLayer<std::uint16_t> pathCellCodes;
    PathHazardMarks pathHazards;
    std::uint32_t hazardAdditions = 0;  // fires, contaminations and obstacles added so far
    std::vector<std::int32_t> pathTargetX;
    std::vector<std::int32_t> pathTargetY;
    std::vector<std::int32_t> pathStatus;
    // Searches run into each path slot since the World was made (World::findPath): what a
    // check of the movement counts a unit's searches by. Nothing in the battle reads it.
    std::vector<std::uint32_t> pathSearchCounts;
    // What the path search adds, fixed at start-up: the divisor of cell coordinates, the
    // first search stamp, and the extra step cost of a cell whose known obstacle stops the
    // mover, by OBSTACLE_* (entry 0 unused).
    int pathGridDivisor = 0;
    int pathSearchMark = 0;
    std::array<int, 4> obstaclePathCost{};
    std::vector<std::int32_t> pathLength;
    std::vector<std::int32_t> pathNodeIndex;
    int pathSlotCount = 700;
    // Height range of the loaded battle area and the elevation image's colour steps.
    int minHeight = 0;
    int maxHeight = 0;
    float elevationTop = 0.0f;
    float elevationSensitivityMin = 0.0f;
    float elevationSensitivity = 0.0f;
    TerrainCostTables terrainCostTables{};
    // The seven byte layers in the order the battle file stores them.
    std::array<GridLayer<std::uint8_t>*, 7> byteLayers();
    // The node list of each path slot 0..pathSlotCount (World::allocatePathBuffers).
    std::vector<std::vector<std::int32_t>> pathNodes;
    void allocatePathBuffers();
    void freePathBuffers();
    // The smoke met along the last line of sight traced (terrain/line_of_sight.cpp).
    float lineObscurants = 0.0f;
    // What lines of sight read of each cell, [row][col], and whether it and the search's
    // terrain codes were copied from the cells as they now stand (terrain/terrain_layers.cpp).
    GridLayer<SightCell> sightCells;
    bool terrainLayersCurrent = false;
    // The relighting of the cells under way after a change of the day phase
    // (terrain/cell_lighting.cpp).
    CellLightingJob cellLighting;
    // The map images drawn as sprites (terrain/map_images.cpp); null until rendered.
    platform::Sprite terrainMapSprite;
    platform::Sprite elevationMapSprite;
    platform::Sprite losMapSprite;
    std::uint8_t losMapFromUnit = 0;  // the LOS image shows what the unit under the pointer sees

    // ---- Path search (formations) ---------------------------------------------------
    // One grid A* search from the start to the target cell into the request's slot
    // (formations/pathfinding.cpp). Returns PATHSTATUS_FOUND or, when there is no path,
    // PATHSTATUS_NOT_STARTED; the caller stores it as the slot's status.
    int findPath(const PathRequest& request);
    // Moves the slot on to its next node once the owner stands on (column, row), the node
    // it was steering to; the slot's path ends when the owner reaches its last node.
    void advancePath(int slot, int column, int row);
    // Column and row of node 1 .. length of the slot's path.
    int pathNodeX(int slot, int node) const;
    int pathNodeY(int slot, int node) const;
    // The unit's path to its new destination; true when it is there already or a path
    // was found.
    bool requestUnitPath(Unit& unit, int column, int row, bool repeat);
    // A road-march route for a whole column into slot PATH_SLOT_MARCH; true when found.
    bool findMarchPath(int startColumn, int startRow, int targetColumn, int targetRow, bool isVehicle);
    // Grows the path slot lists to hold the slot (a unit id beyond the table).
    void holdPathSlot(int slot);
    // The slot's PATHSTATUS_*; PATHSTATUS_NOT_STARTED for a slot the lists do not hold.
    int pathStatusOf(int slot) const;
    // The slot drops its path and steers to (column, row): its owner waits there.
    void parkPath(int slot, int column, int row);

    // ---- View (shell) ---------------------------------------------------------------
    int tileSize = kCellSize;
    int viewCols = 0;
    int viewRows = 0;
    int scrollMinCol = 0;
    int scrollMinRow = 0;
    int scrollMaxCol = 0;
    int scrollMaxRow = 0;

    // The cell at the view's top-left corner.
    int viewCol = 0;
    int viewRow = 0;
    // Cell size in pixels at each zoom level 0..9.
    std::array<int, 10> zoomSizes{2, 3, 6, 12, 24, 48, 96, 192, 384, 768};
    int cellCentreOffset = 0;  // world units from a cell's corner to its centre

    // The map view (shell/map_view.cpp). A cell (c, r) is drawn at
    // ((c - viewCol) x tileSize + viewOffsetX, (r - viewRow) x tileSize + viewOffsetY).
    // One zoom level in or out, keeping the cell under the pointer under it, or else the
    // centre cell at the centre.
    void zoomIn(bool keepPointer);
    void zoomOut(bool keepPointer);
    // Tile size from the zoom, the cells drawn across and down, the upper scroll limits.
    void updateViewExtents();
    // The origin within the scroll limits; a map that fits is centred on that axis.
    void clampView();
    void centreView(bool centreX, bool centreY);
    // The cell under the pointer: World::pointerCol/Row, and clamped to the map
    // World::hoverCol/Row.
    void updateHoverCell();
    // The terrain sprite set and the obstacle sprites drawn at World::zoom.
    void applyZoomScale();
    int viewCentreCol() const;
    int viewCentreRow() const;
    // The 3-D sound listener's height over the view: higher as the view zooms out, so
    // distant sounds fade.
    int listenerHeight() const;
    void onZoomInButton();
    void onZoomOutButton();

    // ---- Input, tools and display toggles (screen) ----------------------------------
    // The mouse (screen/input_handlers.cpp): buttons that went down over the battle
    // screen and are not yet up, and what the left press started.
    std::uint8_t leftButtonDown = 0;
    std::uint8_t pressedOnObject = 0;  // deployment: the press picked a unit or formation
    std::uint8_t dragSelect = 0;       // a selection band is dragged
    std::uint8_t buildDragActive = 0;  // an obstacle area is dragged
    float pressX = 0.0f;  // window pixels of the left press; moves with the map
    float pressY = 0.0f;
    float dragX = 0.0f;  // the pointer while the left button is down
    float dragY = 0.0f;
    std::uint8_t minimapDrag = 0;
    // The buttons count as up and the band, the deployment drag, the obstacle drag and the
    // minimap drag end (a zoom step or the pause drops a press in progress).
    void dropMousePresses();
    // The air-support list and the air-tasking clicks of onFireSupportMapClick
    // (firesupport/air_tasking.cpp).
    void onFlightListClick();
    void onAirTaskingClick();
    // What the air tasking waits for, as the notice line asks for it; null when no
    // tasking is open.
    const char* airTaskingPrompt() const;
    // The shading band (1 or 2) of the first line shown: bands alternate with the
    // formation along the whole list, so a page keeps the band its first formation has.
    int orderOfBattleFirstBand = 2;
    // The state panel of the first selected side-A unit, filled anew every frame
    // (screen/unit_state_panel.cpp); the HQ line only when its timer (game seconds) has run
    // out.
    std::uint8_t statePanelShown = 0;
    std::string panelUnitName;
    std::string panelStateLine;
    std::array<std::string, 6> panelWeaponLines{};
    std::string panelNbcLine;
    platform::Colorf panelNbcColor{};
    std::string panelSmokeLine;
    std::string panelHqLine;
    platform::Colorf panelHqColor{};
    std::string panelPassengersLine;
    std::string panelPathLine;
    std::string panelRofLine;
    std::string panelSuppressionLine;
    platform::Colorf panelSuppressionColor{};
    std::string panelFatigueLine;
    platform::Colorf panelFatigueColor{};
    std::string panelDamageLine;
    platform::Colorf panelDamageColor{};
    std::string panelRangeLine;
    int screenMarkerCount = 0;  // markers in FrontEndState::screenMarkers
    // This frame's labels on the map (screen/map_text.cpp), kept while the map's layers
    // draw and drawn over the symbols in the label pass, then the boxes their texts took:
    // a text that would lie on one of them is moved below it. Both are emptied when a
    // frame's drawing starts; a full list drops the label or takes no more boxes.
    std::array<MapLabel, kMapLabels> mapLabels{};
    int mapLabelCount = 0;
    std::array<platform::Rect, kMapLabels> mapTextBoxes{};
    int mapTextBoxCount = 0;
    // Appends to a list of selected ids; a full list drops the id and stays ended.
    template <std::size_t N>
    static void appendSelectedId(std::array<int, N>& ids, int& count, int id)
    {
        if (count < 0 || count >= static_cast<int>(N) - 1)
            return;
        ids[static_cast<std::size_t>(count)] = id;
        ++count;
        ids[static_cast<std::size_t>(count)] = -1;
    }
    // Appends a minimap marker {side, column, row}; a full list drops it and keeps its
    // ending record.
    void addScreenMarker(int side, int column, int row);
    // The frame's lists start empty: hover labels, minimap markers, the ids of selected
    // units and formations drawn (called at the start of every update).
    void clearFrameLists();
    // The side panel's map (screen/minimap.cpp): the terrain image (the line-of-sight image
    // over it while the tool is open), the markers and pings of this frame, the view's
    // outline, and the symbols of a selection of several units or of formations.
    void drawMinimap();

    // Preferences: kept in the preferences file from one run to the next.
    std::uint8_t showMapInfo = 0;
    int waypointDisplay = 0;         // 1 the selection's, 2 units', 3 formations', 4 all
    int spottingRangeDisplay = 0;    // 1 hidden, 2 ground, 3 air, 4 ground and air
    int engagementRangeDisplay = 0;  // 1 hidden, 2 shown
    std::uint8_t showFps = 0;
    std::uint8_t showGrid = 0;
    int unitIconMode = 0;     // 0 off, 2 NATO symbols
    float unitScale = 0.0f;   // extra symbol scale: 0, 0.5 or 0.75
    std::uint8_t showTargetLines = 0;
    float mapModeDistance = 0.0f;   // zoom at or below which the map is drawn as its image
    float mapModeDistance2 = 0.0f;
    float mapModeDistance3 = 0.0f;
    std::uint8_t soundOn = 0;
    int elevationColorMode = 0;  // ELEVATION_COLOURS_*
    // By mission (MISSION_* - 1): a battle of it was started, the zone arrows stop blinking.
    std::array<std::uint8_t, 3> missionHintSeen{};
    void onKeyDown(const platform::InputEvent& event);
    void onKeyUp(const platform::InputEvent& event);
    void onMouseDown(const platform::InputEvent& event);
    void onMouseUp(const platform::InputEvent& event);
    void onPointerMove(const platform::InputEvent& event);
    // Selection (screen/selection.cpp). Only side A's units and formations are ever
    // selected; a selected formation stands for the members that follow it.
    // The first side-A unit whose symbol lies under the pointer, or null.
    Unit* playerUnitUnderCursor();
    // Clears every selection, the waiting order, the command menu and the picked waypoint.
    void deselectAll();
    // Run by the frame after the selection changed: with nothing selected no order waits
    // and the command menu closes; with Ctrl held the waypoint under the pointer is picked.
    void refreshSelectionUi();
    // The middle cell of the selection's bounding box (-1, -1 with nothing selected).
    void updateSelectionRef();
    // The waypoint nearest the pointer within a marker's height, among those shown.
    void pickWaypointUnderPointer();
    // Ctrl+click: the first shown waypoint on the picked cell is switched off or on again
    // (a unit waits at a waypoint switched off); false when none lies there.
    bool switchPickedWaypoint();
    // The group keys 1 to 9: select the group (adding to the selection with Shift), or
    // give the selection the number.
    void selectGroup(int n);
    void assignGroup(int n);
    // The selection band over side A's formations, in the frames the units take it.
    // The waiting order (World::orderMode) placed at the pointer for every selected unit
    // and formation, each keeping its offset from the selection's middle
    // (screen/order_placement.cpp). Whether anyone took it; a fire target no unit takes is
    // told in one log line.
    bool placeOrderAtPointer();
    // The waiting order ends without another click (Esc, a right click, the tools closed,
    // an empty selection): the notice that named it or asked for another waypoint goes
    // with it, lest it invite a click that now selects.
    void endWaitingOrder();
    // The command menu (screen/command_menu.cpp) opened with its origin at (x, y); with
    // selectUnderPointer (and no Ctrl) the side-A formation or unit under the pointer is
    // selected alone first. Nothing opens with nothing selected.
    void layoutCommandMenu(int x, int y, bool selectUnderPointer);
    // A left release on the map while the fire-support panel or one of its map clicks is
    // open: a row of a list is chosen, a target is given to the selected fire missions, or
    // a flight is tasked (screen/fire_support_clicks.cpp).
    void onFireSupportMapClick();
    // The battle screen's buttons (screen/hud_buttons.cpp): closing every tool, showing and
    // hiding the bars and panel groups, and the click handlers.
    void closeAllTools();
    void hideBattleBar();
    void showDeploymentBar();
    void hideCommandMenu();
    void hideFireMissionCancel();
    void hideFireMissionDetails();
    void hideFireMissionEditor();
    void showFireMissionEditor();
    void hideFireMissionOptions();
    void showFireMissionOptions();
    void onSlowButton();
    void onFastButton();
    void onStopButton();
    void onGridButton();
    void onIconsButton();
    void onInfoButton();
    void onHelpButton();
    void onHelpNext();
    void onExitButton();
    // "Ok" of the exit confirmation: the battle is left, saved; or unsaved, when the
    // confirmation asks again after a failed save.
    void onExitConfirm();
    // An Exit whose save failed: the battle stays, time stopped, and the exit
    // confirmation asks again, saying why the save failed.
    void offerLeavingUnsaved(const std::string& failure);
    // The offer is for the battle as it stood when the save failed: once anything is played
    // after it (time runs, "Start", a unit dragged in deployment, a waypoint switched), it
    // ends, and the next "Exit" tries the save again.
    void endUnsavedExitOffer();
    void onDrawButton();
    void onDrawConfirm();
    void onConfirmCancel();
    void onLosButton();
    void onHeightButton();
    void onBuildButton();
    void onTrpButton();
    void onSpecsButton();
    void onAarButton();
    // "FS", the panel's "Close", V and a refused "Start": the fire-support panel opens, or
    // closes while it or one of its map clicks is open.
    void toggleFireSupportPanel();
    // The order-of-battle panel (screen/order_of_battle.cpp): "OrBat", its controls and
    // its list paging; each change refills the page shown (World::orderOfBattleShown).
    void toggleOrderOfBattle();
    void onOrderOfBattlePlayer();
    void onOrderOfBattleOpponent();
    void onOrderOfBattlePageUp();
    void onOrderOfBattlePageDown();
    void scrollOrderOfBattleUp();
    void scrollOrderOfBattleDown();
    // Each frame: the notice falls back to the command under the pointer or the status
    // line, and a held panel button repeats its action (simulation/hud_upkeep.cpp).
    void updateHudTimers();
    // The head of every frame: the hover labels are cleared for the drawing to set again,
    // and a close of the command menu asked for by a click is carried out.
    void clearHoverLabels();
    void closeCommandMenuOnRequest();
    // The view moves by the held arrow keys or the pointer at a window edge at
    // World::scrollSpeed pixels per real second, within the scroll limits, and by the
    // pixels a minimap click asks for (simulation/view_scrolling.cpp).
    void scrollView();
    // The hover cell follows the pointer, a drag moves the selection in deployment, and a
    // press on the zoom bar zooms to its level.
    void trackPointer();
    // While a selection band is dragged, the unit (or, with no unit, the formation) is
    // selected when its symbol touches the band (true) and, unless Shift is held,
    // deselected otherwise; false when no band is dragged (screen/selection.cpp).
    bool selectInRectangle(Unit* unit, Formation* formation);
    // Fills the state panel for the unit, the first selected one of side A, and shows
    // "Specs" (screen/unit_state_panel.cpp).
    void updateUnitStatePanel(Unit& unit);

    // ---- Menu screens (menus) -------------------------------------------------------
    void showMainMenu();
    void hideMainMenu();
    void drawMenus();
    void onCredits();
    // Any key or click on the credits screen.
    void leaveCredits();
    void onGenerateScenario();
    void onSelectScenario();
    void onGenerateCampaign();
    void onScenarioBack();
    void onScenarioSelect();
    void onPlayFirstSide();
    void onPlaySecondSide();
    // A line for the player on the main menu (a saved battle that could not be resumed).
    std::string menuNotice;
    std::unique_ptr<CampaignMap> campaignMap;  // made with the resources, kept until the end
    std::unique_ptr<MenuSummary> menuSummary;  // the after-action report; likewise
    std::unique_ptr<BattleGenerator> battleGenerator;  // made when the front end starts
    // The listed scenarios; the list ends at the first empty slot.
    std::array<std::unique_ptr<ScenarioEntry>, 20> scenarioList;
    // The listed scenario being built, taken from the list when a side is chosen; none
    // for a generated battle.
    std::unique_ptr<ScenarioEntry> selectedScenario;
    // A mouse-button release on the scenario list: the row under the pointer is selected.
    void selectScenarioRow();
    // The screens after the generator, made when the front end starts: map choice, force
    // mix, force purchase.
    std::unique_ptr<MenuMap> menuMap;
    std::unique_ptr<MenuDifficulty> menuDifficulty;
    std::unique_ptr<MenuPurchase> menuPurchase;

    // ---- Forces and fire support stocks (menus, firesupport) ------------------------
    std::array<std::unique_ptr<RosterFormation>, 100> rosterA;
    std::array<std::unique_ptr<RosterFormation>, 100> rosterB;
    int freeTubesA = 0;
    int freeTubesB = 0;
    // A further artillery value per side that a listed scenario supplies.
    int artilleryExtraA = 0;
    int artilleryExtraB = 0;
    void setupBattleForces();
    // A listed scenario's forces: the computer's formation tables cleared and the
    // scenario's artillery given to the sides (its second side's to side A when the
    // player plays that side).
    void clearForceTables(const ScenarioEntry& entry);
    void loadScenarioArtillery(const ScenarioEntry& entry, bool secondSide);
    // False (and no unit made) when the side's zone and the cells beyond it hold no free
    // cell for the unit.
    bool spawnFormationUnit(RosterUnit& rosterUnit, int side, bool first, bool plow, Formation* formation,
                            const std::string& callsign);
    // The log's line for a formation or unit that found no free cell: it stays out of the
    // battle. `what` names it (side A's by callsign and name or type, side B's only by kind).
    void reportNoRoomToDeploy(const std::string& what);
    void nextDeployCell(int side, bool recon);
    // Rounds left by ARTY_AMMO_* kind, and side B's stock at the start of the battle.
    std::array<int, 16> artilleryAmmoA{};
    std::array<int, 16> artilleryAmmoB{};
    std::array<int, 16> artilleryAmmoStartB{};
    // Deletes a list of roster formations (a campaign region's) with their units and
    // frees the list.
    void clearRosterList(std::vector<std::unique_ptr<RosterFormation>>& list);
    // The side's HE, DPICM, smoke and illumination rounds and reference points from its
    // free tubes, by its army's artillery rules of the date (menus/fortification_purchase.cpp).
    void updateArtilleryAmmo(bool sideA);
    // The computer's call for fire on a cell (firesupport/ai_fire_requests.cpp): an
    // ARTY_AMMO_* kind, volleys, the tubes wanted, the adjustment time (0: by the reference
    // points) and an AI_PATTERN_* (5 x 5 cells, a strip across the advance, or 3 x 3).
    void requestAiFireMission(int column, int row, int ammo, int volleys, int tubes, float adjustTime, int pattern);

    // ---- Battle containers and id counters (shell) ----------------------------------
    BattleVector<Unit> units;
    BattleVector<Formation> formations;
    BattleVector<Flight> flights;
    BattleVector<Aircraft> aircraft;
    BattleVector<Objective> objectives;
    BattleVector<Crater> craters;
    std::vector<TargetReferencePoint> trpsA;
    std::vector<TargetReferencePoint> trpsB;
    std::vector<TargetReferencePoint> trpsAltA;
    std::vector<TargetReferencePoint> trpsAltB;
    std::vector<LightingSnapshot> lightingHistory;
    std::vector<DebugLine> debugLines;
    BattleList<Projectile> projectiles;
    BattleList<Projectile> spareProjectiles;  // finished ones, reused by the next rounds
    BattleList<ArtilleryShell> artilleryShells;
    BattleList<FireMission> fireMissions;
    BattleList<FireMission> aiFireMissions;
    BattleList<ArtilleryWarning> artilleryWarnings;
    BattleList<Obstacle> obstacles;
    BattleList<CellEffect> smokeCells;
    BattleList<CellEffect> fireCells;
    BattleList<CellEffect> contaminationCells;
    BattleList<CellEffect> spareCellEffects;  // finished ones of every kind, reused by the next
    BattleList<Flare> flares;
    BattleList<SpriteEffect> spriteEffects;
    BattleList<SpriteEffect> spareSpriteEffects;  // finished ones, reused by the next spawns
    BattleList<Particle> particles;
    BattleList<Particle> spareParticles;  // finished ones, reused by the next spawns
    BattleList<SmokePlume> smokePlumes;
    BattleList<SoundEvent> sounds;
    BattleList<SoundEvent> spareSounds;  // finished ones, reused by the next events
    BattleList<MapPing> mapPings;
    BattleList<MapPing> spareMapPings;  // faded ones, reused by the next
    // Units of World::units listed, not owned: those in buildings, side B's order of
    // battle, and the order-of-battle panel's lines.
    std::list<Unit*> coverUnits;
    std::list<Unit*> orderOfBattleB;
    std::list<Unit*> orderOfBattleShown;
    // Units and aircraft share one id counter: the next one takes lastId + 1.
    int lastId = 0;
    int nextFormationIdA = 0;
    int nextFormationIdB = 0;
    int unitCountA = 0;
    int unitCountB = 0;
    // Side B formations the computer opponent may use in its battle-group plans, by formation id.
    std::array<int, 100> aiFormationGroupTypes{};
    std::array<int, 100> aiFormationSizes{};
    int aiManeuverPlatoons = 0;

    void addSpriteEffectToList(std::unique_ptr<SpriteEffect> effect);
    void addParticleToList(std::unique_ptr<Particle> particle);
    void addSmokePlumeToList(std::unique_ptr<SmokePlume> plume);
    void addAiFireMission(std::unique_ptr<FireMission> mission);
    void addObjective(std::unique_ptr<Objective> objective);
    void addProjectile(std::unique_ptr<Projectile> projectile);
    // A round fired, at the end of World::projectiles (a spare one reused); the arguments
    // are those of its constructor.
    Projectile& launchProjectile(const AmmunitionType& ammunition, Unit* firerUnit, Aircraft* firerAircraft,
                                 Unit* targetUnit, Aircraft* targetAircraft, float hitChance, bool visible,
                                 float advance, int slot, int round);
    // Spare objects and room in the replay's histories for a battle in full swing, made
    // before its first frame, so that its frames allocate next to nothing.
    void prepareBattleStorage();
    void addSmokeCell(std::unique_ptr<CellEffect> effect);
    void addContaminationCell(std::unique_ptr<CellEffect> effect);
    void addFireCell(std::unique_ptr<CellEffect> effect);
    // A new smoke, fire or contamination on the cell at the end of its list (a spare one
    // reused); a fire or contamination counts as a hazard added.
    CellEffect& addCellEffect(BattleList<CellEffect>& list, int column, int row, float intensity, int kind, int side);
    void addCraterToList(std::unique_ptr<Crater> crater);
    void addObstacle(std::unique_ptr<Obstacle> obstacle);
    void addArtilleryShell(std::unique_ptr<ArtilleryShell> shell);
    void addCoverUnit(Unit* unit);
    void removeObstacleAt(int col, int row);
    void collectOrderOfBattleB();
    // Lookups by id; null when none. Formation ids count per side.
    Unit* unitAt(int id) const;
    Aircraft* aircraftAt(int id) const;
    Formation* formationAt(int id, int side) const;

    // Spawners: every battle module creates objects of other subsystems through these.
    // They never fail: a position off the map and the other cases each describes are
    // ignored.
    void spawnAircraft(int aircraftTypeId, int side, Flight* flight);
    void spawnFlight(int flightTemplateId, int side);
    // A formation one of whose units finds no free cell is left out whole, with a line in
    // the message log.
    void spawnFormation(RosterFormation& rosterFormation, int side);
    void spawnParticle(float x, float y, float heading, float speed, int particleType);
    void spawnSmokePlume(float x, float y, float stage, float burnTime);
    void spawnArtilleryShell(int col, int row, float x, float y, float flightTime, int shellKind, int side,
                             bool fromArtillery, bool playSounds);
    void dropBombLine(Aircraft& aircraft, int weaponSlot, int ammunitionIndex, float x, float y);
    void spawnSpriteEffect(int type, float x, float y, float opacityFactor, float sizeFactor);
    void spawnFlare(float x, float y, bool drifting, float burnTime);
    void setCellEffect(int kind, bool add, int col, int row, int strength, int side, float amount);
    void playSound(float x, float y, float z, int soundEventType);
    void spawnCrater(int col, int row, float x, float y, float size);
    void addObjectiveAt(int col, int row, int owner, int number, const std::string& name);
    void placeObstacle(int type, int owner, int col, int row, bool scatterable);
    // An incoming-artillery warning for side A on the cell after the delay (game seconds).
    void spawnArtilleryWarning(int col, int row, float delay);
    // One step of game time for the effect lists, in this order: particles, sprite
    // effects, smoke plumes, flares, fire, smoke and contamination cells; a finished
    // effect is deleted (a cell effect after its cell's link is cleared)
    // (screen/effect_upkeep.cpp).
    void updateEffectLists();

    // Leaving a battle at once: saves it when it can be resumed, deletes every battle
    // object, frees the map and puts the World back into its front-end state, whether the
    // save was taken or not (the main menu then says "Saving... failed"). The game's own
    // leaving goes through World::playBattle, which keeps a battle an Exit cannot save.
    void closeBattle();
    // The save of a battle being left, in deployment or battle ("Saving..." on the window
    // meanwhile); true when it is saved or there is nothing to save. A failed save says
    // why in *failure.
    bool saveLeftBattle(std::string* failure = nullptr);
    // The battle is gone, saved or not: its objects, its map, and the battle screen's state.
    void discardBattle();
    void clearBattleEntities();
    void resetForFrontEnd();
    // What a battle may leave shown or pushed on the battle screen: every tool and panel
    // (World::closeAllTools), the fire-support panel's groups, "Specs" and "Height".
    void hideBattleScreenLeftovers();
    // Writes battle.sce, battle.map and battle.sav as one commit: a program cut short at
    // any moment leaves the previous save or this one once the start-up or the resume has
    // put data/saved in order. False (and the previous save kept whole) when any of them
    // could not be written, or would not be resumed with the data the battle was made
    // with. Once saved, *dataNotice tells the player when data/xml changed since the
    // start-up or cannot be read, and to put it back before the game starts again (else it
    // is left empty); standard error gets it too. A failed save says why on standard
    // error and in *failure (the file and the disk's reason, or what the read-back refused;
    // empty when there is no battle to save).
    bool saveBattle(std::string* dataNotice = nullptr, std::string* failure = nullptr);
    // Reads the saved battle into a World without one. Returns an empty text, or the
    // reason the files cannot be resumed and what the player can do (the World is then
    // left to be cleared).
    std::string loadBattle();
    void stopWind();

    // ---- Computer opponent (formations) ---------------------------------------------
    std::array<BattleGroupPlan, kAiPlanCount> aiPlans{};
    int aiStartTubes = 0;
    // A dismount range (FrontEndState::aiDismountRange) from side B's army for the
    // scenario date, drawn at random between its least and greatest (shell/battle_setup.cpp).
    int drawAiDismountRange() const;
    // By side-B formation id: its place in a plan (plan, route point) and its offset there.
    std::array<std::array<std::int16_t, 2>, 100> aiFormationPlanPoint{};
    std::array<std::array<std::int16_t, 2>, 100> aiFormationOffset{};
    void setupDeploymentZones();
    // A bound of side A's (zoneX1 ..) or side B's (zoneBX1 ..) zone: the deployment zone
    // with flag 0, the reconnaissance zone with flag 1.
    int zoneX1(int recon) const;
    int zoneY1(int recon) const;
    int zoneX2(int recon) const;
    int zoneY2(int recon) const;
    int zoneBX1(int recon) const;
    int zoneBY1(int recon) const;
    int zoneBX2(int recon) const;
    int zoneBY2(int recon) const;
    void setInitialFacing();
    // Each team of the side is paired with a transport of its formation. With the flag of
    // its kind (the recon flag for mechanised recon) at 0 it boards at once; at 1 it stays
    // on foot beside its transport.
    void assignTransports(int side, int assignOnlyOrdinary, int assignOnlyRecon);
    void digInDefenders(int side);
    // Vehicles that stand still and steady may go hull-down when the battle starts, by
    // their ground's relief and their training.
    void placeVehiclesInDefilade();
    // ---- The computer's terrain analysis and set-up (formations/ai_*.cpp) ----------
    // The four values of World::aiCellCosts per cell: route cost, the scores of a place
    // that looks toward side B and toward side A, and a scratch value.
    void computeRouteCosts();
    void computePlacementScores(int defending);
    // The best cell of x1, y1, x2, y2 (exclusive) by one of the scores, in a random scan
    // order; the last of equal cells wins. `best` comes in as the value to reach and goes
    // out as the best found; false (nothing written) when no cell scored above 0.
    bool highestScoredCell(const std::array<int, 4>& rect, bool towardA, int& best, int& outColumn, int& outRow);
    void clearPlacementScores(int column, int row, int halfWidth, int halfHeight);
    void initAiPlans();
    // No plan and no formation on one: a battle that makes no plans (an advance, or one
    // without the computer) must not keep, and save, the routes of the last battle, which
    // lie on that battle's map.
    void clearAiPlans();
    // Plans a route of the plan from the start to the target cell through the path search;
    // with costFlag the later plans avoid it. False when no path was found: the route then
    // holds the start cell only.
    bool planAiRoute(int plan, int startColumn, int startRow, int targetColumn, int targetRow, bool defend,
                     bool costFlag);
    void aiDeployAttacker();
    void aiDeployDefender();
    void placeAiObstacles();
    void planAiSmokeScreens();
    void planAiHelicopterPositions();
    // The formation's teams hold their fire until an enemy comes close, and the places
    // around its members are no longer sought by the next formations.
    void holdFireAiTeams(Formation& formation);
    // ---- The computer's orders (formations/ai_orders.cpp, ai_plans.cpp) -------------
    // Queues a move of a unit or a formation from the end of what it has queued; a move
    // longer than 3200 world units is cut into legs of that length, each with the delay.
    void issueMoveOrder(Unit* unit, Formation* formation, int order, int column, int row, float delay);
    // The counter-attack's orders: idle formations head for the nearest open objective.
    void aiAttackObjectives();
    Objective* randomObjectiveNotHeldByB();
    // The nearest objective not held by side B, not on the cell and not numbered
    // `excluded` (0 excludes none), farther than minDistance cells; null when none.
    Objective* nearestObjectiveNotHeldByB(int column, int row, float minDistance, int excluded);
    // The command delay of side B's army for the formation's next order of the kind.
    float aiOrderDelay(Formation& formation, int order);
    float aiOrderDelay(Unit& unit, int order);
    // The placement cursors (entryPoints) of side A and side B; the recon cursor with
    // flag 1.
    int deployCursorAX(int recon) const;
    int deployCursorAY(int recon) const;
    int deployCursorBX(int recon) const;
    int deployCursorBY(int recon) const;
    // The cell lies on side A's own map edge inside its deployment zone (flight entries).
    bool isOnEntryEdge(int column, int row) const;
    // The centre of a cell's column or row in world units.
    float cellCentre(int index) const;
    // The best cell for the unit within radius cells of (column, row) and inside x1 <= column
    // < x2, y1 <= row < y2: seeing the look cell (unless ignoreSight), then by cover,
    // concealment, a prepared position while deploying, and nearness. Written to the out
    // values; a dug-in unit in battle keeps its cell while it sees the look cell. With no
    // better cell, the start cell clamped into the bounds, or the unit's own cell where it
    // may not stand on that one.
    void findBattlePosition(const Unit& unit, int& outColumn, int& outRow, int column, int row, int lookColumn,
                            int lookRow, int x1, int y1, int x2, int y2, int radius, bool ignoreSight);
    // Puts the unit on the cell at once (nothing for a cell off the map).
    void placeUnitOnCell(Unit& unit, int column, int row);
    // The deployment drag: side A's selected units and formations move by (dx, dy) cells
    // within their zones.
    void moveSelectedInDeployment(int dx, int dy);
    // The formation loop of a frame: each formation's update and waypoint step.
    void updateFormations();
    // The unit leaves the formation it belongs to (nothing when none takes it).
    void releaseFromFormation(Unit& unit);
    // Another member of the formation with a radio is close enough to relay orders.
    bool friendlyUnitNear(const Unit& unit, const Formation& formation);
    // Once per battle, when the first of its units enters side A's zone, the computer
    // sends its waiting helicopters on (formations/ai_helicopters.cpp).
    void scheduleAiHelicopterFlights();
    // The computer opponent in a running battle (formations/ai_battle.cpp, ai_orders.cpp,
    // ai_fire_support.cpp): its plans advance on the frames World::aiUpdateDue is set;
    // each side-B formation acts on them after its own update (or, without a plan, heads
    // for an open objective or, in a defence, its recon returns to its zone); it calls for
    // fire support and re-plans on timers; and it answers the loss of an objective (side
    // A took one from the defender) or secures one it took in its attack.
    void updateAiPlans();
    void aiFormationUpdate(Formation& formation, bool objectivesOpen, bool attackMode, bool defendMode);
    void aiFireSupportUpdate(float dt);
    void aiReplanUpdate(float dt);
    void aiSecureObjective(Objective& objective);
    void aiCounterattack();

    // ---- Order commands (formations) ------------------------------------------------
    // The command menu's handlers, one per World::orderCommands entry with a button.
    void openFormationMenu();
    void openOrdersMenu();
    void openSopMenu();
    void openPathMenu();
    void openIndirectFireMenu();
    void orderAdvance();
    void orderScout();
    void orderFast();
    void deleteLastWaypoint();
    void deleteAllWaypoints();
    void orderRotate();
    void orderReverse();
    void orderUnloadAtWaypoint();
    void formLine();
    void formColumn();
    void formWedge();
    void formEchelonedLine();
    void formEchelonLeft();
    void formEchelonRight();
    void formVee();
    void formMarch();
    void formFree();
    void narrowerSpacing();
    void widerSpacing();
    void regroupFormation();
    void loadPassengers();
    void unloadPassengers();
    void smokeGeneratorOn();
    void smokeGeneratorOff();
    void popSmoke();
    void orderContact();
    void orderDefend();
    void sopUnloadOnContact();
    void sopNoUnloadOnContact();
    void orderRangeSoft();
    void orderRangeHard();
    void effectiveRangeSoft();
    void effectiveRangeHard();
    void rateOfFireFast();
    void rateOfFireSlow();
    void pathShortest();
    void pathQuickest();
    void pathCovered();
    void clearRanges();
    void targetHE();
    void targetSmoke();
    void targetIllumination();
    void fireOneRound();
    void fireForEffect();
    void holdFire();
    void cancelFire();

    // ---- Victory (simulation) -------------------------------------------------------
    float victoryPoolA = 0.0f;
    float victoryPoolB = 0.0f;
    float victoryStartA = 0.0f;
    float victoryStartB = 0.0f;
    int totalValueA = 0;
    int totalValueB = 0;
    float victoryMultiplierA = 1.0f;
    float victoryMultiplierB = 1.0f;
    int battleResult = 0;  // RESULT_*, 0 while undecided
    float battleEndTimer = 0.0f;  // game seconds from the decision to the report
    // The pools at battle start: side A's from the scenario's victory points, side B's
    // the same; the defender's halved; the losses weighed by the share of its budget each
    // side spent (half as much again in a meeting engagement); the force values summed.
    void initVictoryPools();
    // The sum of the values of the units side A (or B) owns, carried and lost ones
    // included: the force value the set-up keeps for the side, of which a lost unit's
    // value is its share (deductVictoryPool), and which a load holds the file's to.
    long long ownedForceValue(bool sideA) const;
    // Takes a lost unit's share out of its side's pool, then decides the battle when a
    // pool ran out; null does nothing. Returns what checkBattleResult returns.
    int deductVictoryPool(const Unit* unit);
    // A pool that ran out decides the battle, graded by what is left of the other side's
    // pool, with a banner in the log. Returns the new result, 0 when none was decided
    // (also when the battle already was).
    int checkBattleResult();
    // Objectives and pools of a running battle frame: one objective examined, then both
    // pools drained by the share of the objectives the side does not hold.
    void updateObjectivesAndPools();
    // Suppresses the unit standing on the cell (simulation/suppression.cpp); an empty
    // cell or one off the map is left alone.
    void addSuppressionAt(int col, int row, float amount);

    // ---- Ground units (simulation) --------------------------------------------------
    // A team boards its transport, or leaves it for a free cell next to it (it stays
    // aboard when none is found in 10 tries).
    void embarkPassenger(Unit& transport, Unit& team);
    void dismountPassenger(Unit& transport, Unit& team);
    // Idle vehicles drive away from an impact at (x, y) within 60 m of it, or with
    // ownCellOnly the one on (col, row) moves off its cell.
    void relocateUnitsAwayFrom(float x, float y, int col, int row, bool ownCellOnly);
    // Moves the unit's destination to a nearby cell open to its side, when one is found.
    void randomRelocation(Unit& unit);
    void addScreenShake(float amount);
    // The units one explosion reaches (applyBlast), gathered anew for every blast.
    std::vector<Unit*> blastUnits;
    // The unit stops for good: false when it already was immobilised or cannot move.
    bool immobiliseUnit(Unit& unit);
    // The hazards resolved at units' frame ends (a mine's hit, an anti-tank obstacle's or a
    // bogging's stop, wire), by unit id: how many since the World was made, the last one's
    // roll, and whether its hit reached the damage model (resolveHit) with that roll. What
    // a check of the movement tells a roll resolved from one dropped, and a hit handed to
    // the damage model from one skipped before it, by: a vehicle's armour may leave no
    // other trace of it. Nothing in the battle reads it.
    struct HazardsResolved {
        std::uint32_t count = 0;
        float penetration = 0.0f;
        float softDamage = 0.0f;
        bool hitHandedOn = false;
    };
    std::vector<HazardsResolved> hazardsResolved;
    void noteHazardResolved(const Unit& unit, float penetration, float softDamage);
    // A hazard's hit as resolveHit takes it: the last hazard resolved on the unit, when it
    // carries that one's roll.
    void noteHazardHit(const Unit& unit, float penetration, float softDamage);
    // The unit loop of a battle frame (simulation/unit_loop.cpp): each unit on the map
    // takes its slow tick when its id comes up and the frame's budget allows, fires, and
    // ends its frame with the hand-offs of its movement and morale. Returns the budget
    // left for the aircraft.
    int updateUnits(int slowTickBudget);
    // Slow ticks owed this frame: the budget hands out World::lastId ticks over 3 game
    // seconds; a fraction left after a spend is dropped.
    int takeSlowTickBudget();
    // The slow tick of World::slowTickId has been taken (or passed on): the turn goes to
    // the next id, and each round of the rota advances the detection sweep.
    void advanceSlowTickId();
    // The aircraft loop of a battle frame: each aircraft flies, and looks, chooses and
    // fires on its turn in the slow-tick rota (firesupport/aircraft_loop.cpp).
    void updateAircraft(int& slowTickBudget);
    // Projectiles in flight; a finished flight rolls its hit, warns and harms its target
    // and makes its impact effects (simulation/projectile_impact.cpp).
    void updateProjectiles();
    // A minefield, anti-tank obstacle or wire on the cell the unit has just entered: the
    // unit may start breaching it, slows down at once, and for its frame's end
    // Unit::hazardPenetration (-1: stopped for good) and Unit::hazardSoftDamage are rolled,
    // unless a roll already waits on the unit for a frame's end, which stands: an earlier
    // entry's of the same frame, or a halt's made between frames or after the resolution at
    // the unit's frame end (simulation/unit_movement.cpp).
    void unitVsObstacle(Unit& unit);
    // Finding obstacles and sighting smoke, fire and contamination
    // (simulation/hazard_detection.cpp). One unit's chance to find one obstacle its side does
    // not know: buried minefields within 50 m and scatterable ones within 150 m with odds of
    // one in two (certain on the unit's own cell), anti-tank obstacles and wire within
    // 4000 m for certain; always with a line of sight and a visibility above 0 at that
    // distance. Only units of side A and B look.
    void obstacleDetectionTest(const Unit& unit, Obstacle& obstacle);
    // A new obstacle (placed during the battle, or every obstacle when the battle starts):
    // every unit tests it.
    void detectObstacleAt(Obstacle& obstacle);
    // The unit tests every obstacle (its detection sweep, entering a cell, leaving its
    // transport).
    void detectObstaclesBy(const Unit& unit);
    // A side learns of smoke or fire within a quarter of the ground's visible range times
    // the effect's intensity; no line of sight or chance is needed.
    void cellEffectSightingTest(const Unit& unit, CellEffect& effect);
    // A unit on or next to contamination notices it with odds of one in two; side A posts
    // "Contamination detected at %1 %2" with a yellow ping, side B learns of it silently.
    void reportContamination(CellEffect& effect, const Unit& unit);
    // A newly made cell effect: every unit sights smoke and fire; the units on the 3 x 3
    // cells round contamination may notice it.
    void detectContaminationAt(CellEffect& effect);
    // The unit looks around: it sights the smoke on the map (not the fires), then may
    // notice contamination on the 3 x 3 cells round its own.
    void detectContaminationBy(const Unit& unit);
    // Every frame, for a unit of side A or B standing on its path cell: the next node of
    // its path is driven to, unless another unit holds it (two enemies that bump into each
    // other are revealed) or it is known to be mined, contaminated or burning, when the unit
    // halts and plans anew (simulation/path_following.cpp).
    void followUnitPath(Unit& unit);
    // In a unit's slow tick: its own waypoint queue (simulation/unit_waypoints.cpp).
    void runUnitWaypoints(Unit& unit);
    // While deploying or with time stopped the units only take the selection band and
    // show the selected one.
    void updateUnitSelection();

    // ---- Messages (screen) ----------------------------------------------------------
    void setStatusLine(const std::string& text);
    void setFormationHoverText(const std::string& text, int x, int y);
    void setUnitHoverText(const std::string& text, int x, int y, const Unit* unit);
    void setAircraftHoverText(const std::string& text, int x, int y, const Aircraft* aircraft);
    void showProgressText(const std::string& text);
    // A line stamped with the battle clock ("[05:09] text"), of kind MESSAGE_COLOR_*, at
    // the event's cell (-1, -1 for none), into both logs (the oldest line of a full log
    // drops out); every post clicks. It makes no map ping: a caller adds its own.
    void postMessage(const std::string& text, int kind, int x, int y);
    // The notice line for 5 s of unpaused real time.
    void setNotice(const std::string& text);
    // The notice gives way at once (paused too) to what it falls back to once it has run
    // out, with no command under the pointer: what it said is over.
    void endNotice();
    // Counts the notice down (not while paused); once it has run out the notice shows
    // the notice text of the command (World::orderCommands index, -1 none) under the
    // pointer, else what an open air tasking waits for, else the status line. The
    // after-action report shows the status line again every 5 s.
    void updateNotice(int commandUnderPointer);
    // A ping in the colour of a kind MESSAGE_COLOR_YELLOW .. MESSAGE_COLOR_RED at a cell;
    // nothing for other kinds.
    void addMapPing(int kind, float x, float y);
    // A ping of that colour (0..255 each) at the cell, full size and opacity.
    void pushMapPing(int red, int green, int blue, float x, float y);
    // Grows and fades the pings by real time, deleting those that have faded out.
    void ageMapPings();

    // ---- Sound (screen) -------------------------------------------------------------
    FMOD_RESULT fmodResult = FMOD_OK;  // the result of the last checked sound call
    FMOD::Sound windSound;
    FMOD::Channel windChannel;
    // Directions (1 up, 0 down) of the wind sound's random drift in pitch and volume.
    std::uint8_t windFrequencyDrift = 0;
    std::uint8_t windVolumeDrift = 0;
    void startWindAmbience();
    FMOD::System fmodSystem;  // started with the resources, closed and released at quit
    // The sound of each sound-event file, made once and kept (screen/sound_event.cpp): the
    // file of the type numbered choice.
    FMOD_RESULT soundEventSound(int type, int choice, FMOD::Sound& sound);
    // Makes the sound of every sound-event file not made yet (a failure is printed).
    void loadSoundEventSounds();
    std::array<FMOD::Sound, SOUND_EVENT_FILE_COUNT> soundEventSounds{};
    // The sounds by sound id (SOUND_ID_*, engines 100 + moveSoundID); empty where none.
    std::array<FMOD::Sound, SOUND_TABLE_SIZE> soundTable{};
    FMOD::Channel clickChannel;  // the message click's
    // One-shot sounds play in this group while useChannelGroup is set.
    FMOD::ChannelGroup channelGroup;
    std::uint8_t useChannelGroup = 0;
    // The wind's pitch and loudness wander within the wind strength's limits, on real
    // time; nothing without a wind channel.
    void updateWindAmbience(float dt);
    // Moves a channel into World::channelGroup while World::useChannelGroup is set.
    void attachToChannelGroup(FMOD::Channel& channel);
    // Every frame, paused or not: sound events that have played their length are deleted.
    void updateSoundEvents();
};
