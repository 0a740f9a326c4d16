<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-License-Identifier: GPL-3.0-or-later -->
<TS version="2.1" language="en_GB" sourcelanguage="ru_RU">
<context>
    <name>AgeLegend</name>
    <message>
        <source>Возраст</source>
        <translation>Age</translation>
    </message>
</context>
<context>
    <name>AnalysisCommands</name>
    <message>
        <source>Опознать…</source>
        <translation>Identify…</translation>
    </message>
    <message>
        <source>График численности</source>
        <translation>Population graph</translation>
    </message>
</context>
<context>
    <name>BoardSizeWindow</name>
    <message>
        <source>Размер поля</source>
        <translation>Board size</translation>
    </message>
    <message>
        <source>По окну</source>
        <translation>Fit the window</translation>
    </message>
    <message>
        <source>Столбцы:</source>
        <translation>Columns:</translation>
    </message>
    <message>
        <source>Строки:</source>
        <translation>Rows:</translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <source>Выделение</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Вырезать</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Вставить</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Повернуть по часовой</source>
        <translation>Rotate clockwise</translation>
    </message>
    <message>
        <source>Повернуть против часовой</source>
        <translation>Rotate anticlockwise</translation>
    </message>
    <message>
        <source>Отразить слева направо</source>
        <translation>Flip left to right</translation>
    </message>
    <message>
        <source>Отразить сверху вниз</source>
        <translation>Flip top to bottom</translation>
    </message>
    <message>
        <source>Текст из буфера обмена не получен: программа, которой принадлежит буфер обмена, не ответила или отдала пустой текст. Ничего не вставлено</source>
        <translation>No text came from the clipboard: the program that owns the clipboard did not answer or gave an empty text. Nothing was pasted</translation>
    </message>
</context>
<context>
    <name>ErrorHandler</name>
    <message>
        <source>Жизнь</source>
        <translation>Life</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>Экспорт</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Картинка PNG…</source>
        <translation>PNG picture…</translation>
    </message>
    <message>
        <source>Анимация GIF…</source>
        <translation>GIF animation…</translation>
    </message>
    <message>
        <source>В выделении нет ни одной клетки поля, и картинке не из чего получиться. Выделите клетки на поле или снимите выделение (Escape), чтобы записать всё поле.</source>
        <translation>The selection holds no cell of the board, so there is nothing to make a picture of. Select cells on the board or clear the selection (Escape) to save the whole board.</translation>
    </message>
</context>
<context>
    <name>GifWindow</name>
    <message>
        <source>Анимация GIF</source>
        <translation>GIF animation</translation>
    </message>
    <message>
        <source>Поколений</source>
        <translation>Generations</translation>
    </message>
    <message>
        <source>Поколений на кадр</source>
        <translation>Generations per frame</translation>
    </message>
    <message>
        <source>Пауза между кадрами, мс</source>
        <translation>Pause between frames, ms</translation>
    </message>
    <message>
        <source>Повторять без конца</source>
        <translation>Repeat without end</translation>
    </message>
    <message>
        <source>Записать…</source>
        <translation>Write…</translation>
    </message>
</context>
<context>
    <name>IdentifyWindow</name>
    <message>
        <source>Опознание</source>
        <translation>Identification</translation>
    </message>
    <message>
        <source>Идёт опознание… (Esc — прервать)</source>
        <translation>Identifying… (Esc to stop)</translation>
    </message>
</context>
<context>
    <name>LibraryCommands</name>
    <message>
        <source>Библиотека</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Узор из библиотеки не открывается: «%1» — %2. Проверьте, что папка библиотеки %3 и её файлы доступны для чтения</source>
        <translation>A pattern of the library does not open: “%1” — %2. Check that the library folder %3 and its files can be read</translation>
    </message>
</context>
<context>
    <name>PopulationWindow</name>
    <message>
        <source>Численность</source>
        <translation>Population</translation>
    </message>
    <message>
        <source>Рождения</source>
        <translation>Births</translation>
    </message>
    <message>
        <source>Смерти</source>
        <translation>Deaths</translation>
    </message>
    <message>
        <source>Логарифмическая шкала</source>
        <translation>Logarithmic scale</translation>
    </message>
    <message>
        <source>Сохранить CSV…</source>
        <translation>Save CSV…</translation>
    </message>
    <message>
        <source>Сохранить PNG…</source>
        <translation>Save PNG…</translation>
    </message>
    <message>
        <source>Поколение</source>
        <translation>Generation</translation>
    </message>
    <message>
        <source>Клеток</source>
        <translation>Cells</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Не удалось записать файл </source>
        <translation>Could not write the file </translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Папка</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>RuleWindow</name>
    <message>
        <source>Правило</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>Сейчас: </source>
        <translation>Now: </translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Жизнь</source>
        <translation>Life</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Просчитать</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Количество клеток</source>
        <translation>Live cells</translation>
    </message>
    <message>
        <source>Авто</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Скорость</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Поколение</source>
        <translation>Generation</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Опции</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Цвет фона</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>Цвет клеток</source>
        <translation>Cell colour</translation>
    </message>
    <message>
        <source>Рисовать</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Ластик</source>
        <translation>Eraser</translation>
    </message>
    <message>
        <source>Размеры</source>
        <translation>Cell size</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Размер поля…</source>
        <translation>Board size…</translation>
    </message>
    <message>
        <source>Правило…</source>
        <translation>Rule…</translation>
    </message>
    <message>
        <source>Края</source>
        <translation>Edges</translation>
    </message>
    <message>
        <source>Мёртвые</source>
        <translation>Dead</translation>
    </message>
    <message>
        <source>Тор</source>
        <translation>Torus</translation>
    </message>
    <message>
        <source>Останавливать, когда всё замерло</source>
        <translation>Stop when everything has settled</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Шаг назад</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>К началу</source>
        <translation>To the start</translation>
    </message>
    <message>
        <source>Все узоры (*.cls *.rle *.cells *.lif *.life);;Клетки (*.cls);;Все файлы (*);;RLE (*.rle);;Plaintext (*.cells);;Life 1.05 и 1.06 (*.lif *.life)</source>
        <translation>All patterns (*.cls *.rle *.cells *.lif *.life);;Cells (*.cls);;All files (*);;RLE (*.rle);;Plaintext (*.cells);;Life 1.05 and 1.06 (*.lif *.life)</translation>
    </message>
    <message>
        <source>Клетки (*.cls);;Все файлы (*);;RLE (*.rle);;Plaintext (*.cells)</source>
        <translation>Cells (*.cls);;All files (*);;RLE (*.rle);;Plaintext (*.cells)</translation>
    </message>
    <message>
        <source>Остановлено: поле опустело</source>
        <translation>Stopped: the board is empty</translation>
    </message>
    <message>
        <source>Остановлено: всё замерло или повторяется</source>
        <translation>Stopped: everything has settled or repeats</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Будущее</source>
        <translation>The future</translation>
    </message>
    <message>
        <source>Укажите число поколений</source>
        <translation>Number of generations</translation>
    </message>
    <message>
        <source>Считать</source>
        <translation>Compute</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Введите размер клетки</source>
        <translation>Enter the cell size</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>   Программа «Жизнь»</source>
        <translation>   The program “Life”</translation>
    </message>
    <message>
        <source>   Клеточный автомат</source>
        <translation>   A cellular automaton</translation>
    </message>
    <message>
        <source>   Версия %1</source>
        <translation>   Version %1</translation>
    </message>
    <message>
        <source>     Математическая игра &quot;Жизнь&quot; </source>
        <translation>     The mathematical game &quot;Life&quot; </translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source> Правила игры «Жизнь»

Игра «Жизнь» придумана как наглядная иллюстрация к теории
клеточных автоматов. На ней хорошо видно, как из очень простых
местных правил вырастает сложное и порой совсем неожиданное
поведение целого.

Действие происходит на плоскости, разбитой на одинаковые
квадратные клетки. У каждой клетки восемь соседей: четыре по
сторонам и четыре по углам (такое соседство называют
окрестностью Мура). Каждая клетка либо живая, либо мёртвая, то
есть пустая. Поле меняется не плавно, а отдельными шагами, от
поколения к поколению, и каждый шаг подчиняется двум правилам.

1. Выживание и гибель. Живая клетка, у которой меньше двух или
   больше трёх живых соседей, в следующем поколении погибает:
   от одиночества или от тесноты. Если же живых соседей два
   или три, клетка доживает до следующего поколения.

2. Рождение. В пустой клетке, у которой ровно три живых
   соседа, в следующем поколении зарождается жизнь.

Все гибели и рождения происходят одновременно. Сначала для
каждой клетки по прежнему полю решается её судьба, и лишь
затем всё поле разом переходит в новое поколение. Поэтому
клетка, родившаяся на этом шаге, ещё не влияет на соседей в
том же шаге.

«Жизнь» относится к играм-моделированиям: она воспроизводит,
пусть и очень упрощённо, развитие колонии живых организмов.
Замысел игры в том, чтобы задать простую начальную расстановку
живых клеток и проследить, как она будет меняться от поколения
к поколению.

Правила подобраны так, чтобы выполнялись три условия:

- не должно быть такой начальной расстановки, для которой
  можно простым способом доказать, что колония растёт без
  ограничений;

- вместе с тем должны существовать расстановки, которые на
  самом деле разрастаются без конца;

- простые начальные расстановки должны долго изменяться,
  прежде чем прийти к одному из трёх исходов: колония либо
  вымирает целиком, либо становится устойчивой и больше не
  меняется, либо начинает колебаться, повторяя одни и те же
  состояния с постоянным периодом.

Наблюдения показывают, что колония может погибнуть не сразу, а
лишь спустя много поколений. Большинство начальных расстановок
со временем приходит к устойчивому или периодически
повторяющемуся состоянию.

Любопытно и то, что несимметричные расстановки со временем
стремятся стать симметричными. А приобретённая однажды
симметрия уже никогда не теряется: правила одинаково действуют
во всех направлениях, и симметричное поле порождает только
симметричное потомство.</source>
        <translation> The rules of the game of Life

The game of Life was devised as a plain illustration of the theory of
cellular automata. It shows well how very simple local rules give rise
to complex and at times quite unexpected behaviour of the whole.

The game is played on a plane divided into equal square cells. Each
cell has eight neighbours: four at its sides and four at its corners
(this neighbourhood is called the Moore neighbourhood). Each cell is
either alive or dead, that is, empty. The board does not change
smoothly but in separate steps, from generation to generation, and
every step obeys two rules.

1. Survival and death. A live cell with fewer than two or more than
   three live neighbours dies in the next generation: of loneliness
   or of overcrowding. With two or three live neighbours, the cell
   lives on to the next generation.

2. Birth. In an empty cell with exactly three live neighbours, life
   is born in the next generation.

All deaths and births happen at the same time. First the fate of
every cell is decided from the old board, and only then does the
whole board pass into the new generation at once. So a cell born in
this step does not yet affect its neighbours in the same step.

Life is one of the simulation games: it reproduces, if in a very
simple way, the growth of a colony of living organisms. The idea of
the game is to set a simple starting arrangement of live cells and
to follow how it changes from generation to generation.

The rules were chosen so that three conditions hold:

- there must be no starting arrangement for which it can be proved
  in a simple way that the colony grows without limit;

- at the same time there must be arrangements that really do grow
  without end;

- simple starting arrangements must change for a long time before
  they come to one of three ends: the colony either dies out
  entirely, or becomes stable and changes no more, or begins to
  oscillate, repeating the same states with a constant period.

Observation shows that a colony may die not at once but only after
many generations. Most starting arrangements in time come to a
stable or periodically repeating state.

It is curious too that unsymmetrical arrangements tend in time to
become symmetrical. And symmetry once gained is never lost: the
rules act alike in all directions, and a symmetrical board begets
only symmetrical offspring.</translation>
    </message>
</context>
<context>
    <name>ViewCommands</name>
    <message>
        <source>Цвет по возрасту</source>
        <translation>Colour by age</translation>
    </message>
    <message>
        <source>Крупнее</source>
        <translation>Larger</translation>
    </message>
    <message>
        <source>Мельче</source>
        <translation>Smaller</translation>
    </message>
    <message>
        <source>Обычный масштаб</source>
        <translation>Normal scale</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Поколений за такт</source>
        <translation>Generations per tick</translation>
    </message>
    <message>
        <source>Вдвое больше</source>
        <translation>Twice as many</translation>
    </message>
    <message>
        <source>Вдвое меньше</source>
        <translation>Half as many</translation>
    </message>
</context>
</TS>
