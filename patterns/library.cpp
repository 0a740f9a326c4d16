// SPDX-License-Identifier: GPL-3.0-or-later
#include "patterns/library.h"

namespace life {
namespace {

const LibraryPattern patterns[] = {
    {"Устойчивые фигуры", "block.rle", "Блок",
     "Самая маленькая устойчивая фигура: четыре клетки, которые никогда не меняются.",
     "Still lifes", "Block", "The smallest still life: four cells that never change."},
    {"Устойчивые фигуры", "beehive.rle", "Улей",
     "Устойчивая фигура из шести клеток, самая частая после блока.", "Still lifes", "Beehive",
     "A still life of six cells, the commonest after the block."},
    {"Устойчивые фигуры", "loaf.rle", "Каравай", "Устойчивая фигура из семи клеток.", "Still lifes",
     "Loaf", "A still life of seven cells."},
    {"Устойчивые фигуры", "boat.rle", "Лодка", "Устойчивая фигура из пяти клеток.", "Still lifes",
     "Boat", "A still life of five cells."},
    {"Устойчивые фигуры", "tub.rle", "Кадка",
     "Устойчивая фигура из четырёх клеток вокруг пустой середины.", "Still lifes", "Tub",
     "A still life of four cells around an empty centre."},
    {"Устойчивые фигуры", "pond.rle", "Пруд", "Устойчивая фигура из восьми клеток, кольцом.",
     "Still lifes", "Pond", "A still life of eight cells in a ring."},
    {"Устойчивые фигуры", "ship.rle", "Корабль", "Устойчивая фигура из шести клеток.",
     "Still lifes", "Ship", "A still life of six cells."},
    {"Устойчивые фигуры", "barge.rle", "Баржа",
     "Устойчивая фигура из шести клеток, вытянутая кадка.", "Still lifes", "Barge",
     "A still life of six cells, a stretched tub."},
    {"Устойчивые фигуры", "snake.rle", "Змея", "Устойчивая фигура из шести клеток.", "Still lifes",
     "Snake", "A still life of six cells."},
    {"Устойчивые фигуры", "aircraft_carrier.rle", "Авианосец",
     "Устойчивая фигура из шести клеток: два крючка спиной к спине.", "Still lifes",
     "Aircraft carrier", "A still life of six cells: two hooks back to back."},
    {"Устойчивые фигуры", "eater.rle", "Пожиратель и планер",
     "Пожиратель, устойчивая фигура из семи клеток, глотает летящий в него планер и через 14 "
     "поколений снова цел.",
     "Still lifes", "Eater eating a glider",
     "The eater, a still life of seven cells, swallows a glider flying into it and is whole again "
     "after 14 generations."},
    {"Осцилляторы", "blinker.rle", "Мигалка",
     "Самый маленький осциллятор: ряд из трёх клеток встаёт вертикально и обратно, период 2.",
     "Oscillators", "Blinker",
     "The smallest oscillator: a row of three cells that turns upright and back, period 2."},
    {"Осцилляторы", "toad.rle", "Жаба",
     "Осциллятор периода 2 из двух сдвинутых рядов по три клетки.", "Oscillators", "Toad",
     "An oscillator of period 2 made of two offset rows of three."},
    {"Осцилляторы", "beacon.rle", "Маяк",
     "Два блока, касающиеся углами; внутренние угловые клетки мигают. Период 2.", "Oscillators",
     "Beacon", "Two blocks touching at a corner; the inner corner cells blink. Period 2."},
    {"Осцилляторы", "clock.rle", "Часы", "Небольшой осциллятор периода 2, который будто вращается.",
     "Oscillators", "Clock", "A small oscillator of period 2 that seems to turn."},
    {"Осцилляторы", "pulsar.rle", "Пульсар", "Симметричный осциллятор из 48 клеток, период 3.",
     "Oscillators", "Pulsar", "A symmetric oscillator of 48 cells, period 3."},
    {"Осцилляторы", "pentadecathlon.rle", "Пентадекатлон",
     "Осциллятор периода 15, вырастающий из ряда в десять клеток.", "Oscillators", "Pentadecathlon",
     "An oscillator of period 15 that grows from a row of ten cells."},
    {"Осцилляторы", "figure_eight.rle", "Восьмёрка",
     "Два квадрата 3 на 3, касающиеся углами; период 8.", "Oscillators", "Figure eight",
     "Two 3 by 3 squares touching at a corner; period 8."},
    {"Осцилляторы", "galaxy.rle", "Галактика",
     "Четыре рукава по два ряда, вращающиеся вокруг середины; период 8.", "Oscillators", "Galaxy",
     "Four arms of two rows each turning around a centre; period 8."},
    {"Осцилляторы", "tumbler.rle", "Неваляшка",
     "Осциллятор периода 14, который каждые семь поколений переворачивается вверх ногами.",
     "Oscillators", "Tumbler",
     "An oscillator of period 14 that turns itself upside down every seven generations."},
    {"Космические корабли", "glider.rle", "Планер",
     "Самый маленький космический корабль: каждые 4 поколения он сдвигается на одну клетку вниз и "
     "на одну вправо.",
     "Spaceships", "Glider",
     "The smallest spaceship: every 4 generations it moves one cell down and one to the right."},
    {"Космические корабли", "lightweight_spaceship.rle", "Лёгкий корабль",
     "Лёгкий космический корабль: сдвигается на 2 клетки влево каждые 4 поколения.", "Spaceships",
     "Lightweight spaceship", "Moves 2 cells to the left every 4 generations."},
    {"Космические корабли", "middleweight_spaceship.rle", "Средний корабль",
     "Средний космический корабль: сдвигается на 2 клетки влево каждые 4 поколения.", "Spaceships",
     "Middleweight spaceship", "Moves 2 cells to the left every 4 generations."},
    {"Космические корабли", "heavyweight_spaceship.rle", "Тяжёлый корабль",
     "Тяжёлый космический корабль: сдвигается на 2 клетки влево каждые 4 поколения.", "Spaceships",
     "Heavyweight spaceship", "Moves 2 cells to the left every 4 generations."},
    {"Долгожители", "r_pentomino.rle", "R-пентамино",
     "Долгожитель из пяти клеток. На бесконечной плоскости он успокаивается через 1103 поколения: "
     "116 клеток, шесть из них в улетающих планерах; на этом ограниченном поле его планеры гибнут "
     "у краёв.",
     "Methuselahs", "R-pentomino",
     "A methuselah of five cells. On an unbounded plane it settles after 1103 generations into 116 "
     "cells, six of them in escaping gliders; on this bounded board its gliders end at the edges."},
    {"Долгожители", "diehard.rle", "Стойкий",
     "Долгожитель из семи клеток, который полностью исчезает через 130 поколений.", "Methuselahs",
     "Diehard", "A methuselah of seven cells that vanishes completely after 130 generations."},
    {"Долгожители", "acorn.rle", "Жёлудь",
     "Долгожитель из семи клеток. На бесконечной плоскости он растёт 5206 поколений до 633 клеток, "
     "тринадцать из них в улетающих планерах; на этом ограниченном поле его планеры гибнут у "
     "краёв.",
     "Methuselahs", "Acorn",
     "A methuselah of seven cells. On an unbounded plane it grows for 5206 generations into 633 "
     "cells, thirteen of them in escaping gliders; on this bounded board its gliders end at the "
     "edges."},
    {"Ружья и паровозы", "gosper_glider_gun.rle", "Ружьё Госпера",
     "Первое известное ружьё: фигура из 36 клеток, которая каждые 30 поколений возвращается к "
     "своей форме и выпускает новый планер вправо вниз.",
     "Guns and puffers", "Gosper glider gun",
     "The first known gun: a pattern of 36 cells that returns to its shape every 30 generations "
     "and sends out one new glider each time, towards the bottom right."},
    {"Ружья и паровозы", "puffer_train.rle", "Паровоз",
     "Два лёгких корабля сопровождают двигатель между ними: он движется вправо на 2 клетки за 4 "
     "поколения и оставляет растущий след обломков; его передняя часть повторяется каждые 140 "
     "поколений, на 70 клеток дальше.",
     "Guns and puffers", "Puffer train",
     "Two lightweight spaceships escorting an engine between them: it moves right at 2 cells every "
     "4 generations and leaves a growing trail of debris. Its start does not come back: from "
     "generation 140 on, its front (the 25 rightmost columns: the ships and the engine) repeats "
     "every 140 generations, 70 cells further on."},
};

}  // namespace

std::span<const LibraryPattern> pattern_library() { return patterns; }

}  // namespace life
